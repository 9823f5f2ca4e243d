#pragma once

// The pattern matcher's compiler, compiled once (Classes/Tests/LogLines.cpp) for every test source that reads
// the precompiled headers: instantiated in each, it cost a test source that matches patterns about two
// seconds.

#include <regex>

#if defined(__GLIBCXX__)
extern template class std::basic_regex<char>;
extern template class std::__detail::_Compiler<std::regex_traits<char>>;
#endif
