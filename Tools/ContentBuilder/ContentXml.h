#pragma once

#include <string>
#include <utility>
#include <vector>

// An element of a small XML document: its attributes in document order, its text (the concatenated
// character data of the element itself and its descendants) and its child elements.
struct ContentXmlElement
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<ContentXmlElement> children;
    int line = 0;

    // The attribute's value; null when the element has none of that name.
    const std::string* Attribute(const std::string& attribute) const;
    // The child elements of that name, in document order.
    std::vector<const ContentXmlElement*> Children(const std::string& childName) const;
};

// Reads an XML document: elements, attributes, character data, CDATA sections, comments, processing
// instructions and the predefined and numeric character references. Document type declarations are refused
// (nothing is fetched or expanded). On failure, error names the line and what is wrong.
bool ParseContentXml(const std::string& text, ContentXmlElement& root, std::string& error);
