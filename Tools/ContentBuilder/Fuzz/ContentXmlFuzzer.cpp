// The content builder's reader of sound description documents from arbitrary bytes: whatever they hold, it
// answers a tree or a message naming a line, and never reads outside the text.
#include "Tools/ContentBuilder/ContentXml.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
size_t Walk(const ContentXmlElement& element)
{
    size_t size = element.name.size() + element.text.size();
    for (const auto& attribute : element.attributes)
        size += attribute.first.size() + attribute.second.size() +
                (element.Attribute(attribute.first) != nullptr);
    for (const ContentXmlElement& child : element.children)
        size += Walk(child) + element.Children(child.name).size();
    return size;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ContentXmlElement root;
    std::string error;
    if (ParseContentXml(text, root, error))
        Walk(root);
    else if (error.compare(0, 5, "line ") != 0)
        __builtin_trap();
    return 0;
}
