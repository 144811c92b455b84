#pragma once
// The element handle of the XML document classes, declared without the parser's header so that the
// model headers that persist themselves need not pull it in (files/XMLFile.h has the whole parser).
namespace pugi {
class xml_node;
} // namespace pugi

namespace vapra {
using TXMLNode = pugi::xml_node;
} // namespace vapra
