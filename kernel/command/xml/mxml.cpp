/*
 * Turns dialect text into a tree of nodes and the tree back into text. mXML::SetText hands the
 * trimmed text to mXMLNode::Parse, which calls itself for each child and passes one position along
 * by reference, so a child's end is where its parent resumes. PosFrom reports a missing mark as 0,
 * which 1-based positions leave free; At and Require turn a text that ends early into
 * XmlParseError. GetText is built from the nodes, not the source text, so <XML></XML> comes out as
 * <XML > </XML>.
 */
#include "kernel/command/xml/mxml.h"

#include "kernel/global/internal_error.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// Character at 1-based position p; a text that ends too early is malformed.
char At(std::string_view text, size_t p) {
  if (p < 1 || p > text.size()) throw XmlParseError("XML Parse error: unexpected end of text");
  return text[p - 1];
}

// PosFrom that must find: a missing mark means the text was cut short.
size_t Require(std::string_view sub, std::string_view text, size_t from) {
  const size_t at = PosFrom(sub, text, from);
  if (at == 0) throw XmlParseError("XML Parse error: unexpected end of text");
  return at;
}

// Stops on a character that exists: blanks running to the end of the text make At throw.
void SkipBlanks(std::string_view text, size_t& p) {
  for (char c = At(text, p); c == ' ' || c == '\r' || c == '\n'; c = At(text, p)) ++p;
}

}  // namespace

// Example: "b" in "abc" from 1 is found at offset 1 and returned as 2.
size_t PosFrom(std::string_view sub, std::string_view text, size_t from) {
  if (from < 1) from = 1;
  if (from > text.size()) return 0;
  const size_t at = text.find(sub, from - 1);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string CopyRange(std::string_view text, size_t from, size_t to) {
  if (from < 1) from = 1;
  if (to > text.size()) to = text.size();
  // Tested before the subtraction, which would wrap. It also covers a start beyond the text, and
  // the range from..from-1 by which Parse asks for an empty value.
  if (to < from) return {};
  return std::string(text.substr(from - 1, to - from + 1));
}

// ---- mXMLNodeList ----

mXMLNode* mXMLNodeList::Add(std::string_view name) {
  auto node = std::make_unique<mXMLNode>(document_);
  node->SetName(std::string(name));
  items_.push_back(std::move(node));
  return items_.back().get();
}

void mXMLNodeList::Append(std::unique_ptr<mXMLNode> node) { items_.push_back(std::move(node)); }

mXMLNode* mXMLNodeList::Get(size_t i) const {
  if (i >= items_.size()) MORVIS_INDEX_ERROR("XML node", static_cast<long long>(i));
  return items_[i].get();
}

std::string mXMLNodeList::GetText() const {
  std::string text;
  for (const auto& child : items_) text += child->GetText();
  return text;
}

// ---- mXMLNode ----

mXMLNode::mXMLNode(mXML* document) : document_(document), children_(document) {}

void mXMLNode::Clear() {
  children_.Clear();
  attributes_.clear();
}

// Name A, attribute x of 1 and value v give <A x="1" > v</A>. The blank after the name marks its
// end for Parse, and the one before the value is trimmed on reading.
std::string mXMLNode::GetText() const {
  std::string attributes;
  for (const auto& a : attributes_) attributes += a.Name + "=\"" + EncodeText(a.Value) + "\" ";
  return "<" + name_ + " " + attributes + ">" + children_.GetText() + " " + EncodeText(value_) + "</" + name_ +
         ">";
}

// Parse does not merge repeated names, so x="1" x="2" holds both and reads as 2.
std::string mXMLNode::GetAttribute(std::string_view name) const {
  for (size_t i = attributes_.size(); i-- > 0;)
    if (SameText(attributes_[i].Name, name)) return attributes_[i].Value;
  return {};
}

void mXMLNode::SetAttribute(std::string_view name, std::string_view value) {
  bool found = false;
  for (auto& a : attributes_) {
    if (SameText(a.Name, name)) {
      a.Value = std::string(value);
      found = true;
    }
  }
  if (!found) attributes_.push_back({std::string(name), std::string(value)});
}

bool mXMLNode::HasAttribute(std::string_view name) const {
  for (const auto& a : attributes_)
    if (SameText(a.Name, name)) return true;
  return false;
}

bool mXMLNode::HasChild(std::string_view name) const {
  for (size_t i = 0; i < children_.Count(); ++i)
    if (SameText(children_.Get(i)->Name(), name)) return true;
  return false;
}

// Resolves one level per call: "A\B\C" looks up A here and leaves "B\C" to that child.
mXMLNode* mXMLNode::NodeByPath(std::string_view path) {
  const size_t slash = path.find('\\');
  const std::string first = Trim(path.substr(0, slash));
  const std::string rest = slash == std::string_view::npos ? std::string() : Trim(path.substr(slash + 1));

  mXMLNode* match = nullptr;
  for (size_t i = 0; i < children_.Count(); ++i)
    if (SameText(children_.Get(i)->Name(), first)) match = children_.Get(i);
  if (match != nullptr) return rest.empty() ? match : match->NodeByPath(rest);

  mXMLNode* created = children_.Add(first);
  if (!rest.empty()) throw XmlParseError("Recurse not supported");
  return created;
}

// The children go before parsing starts, so a throw leaves this node partly changed. Text after
// the first element is ignored.
void mXMLNode::SetXML(std::string_view text) {
  raw_text_ = std::string(text);
  children_.Clear();
  size_t position = 1;
  Parse(text, position, 0);
}

// On return p is one past the closing ">", which may be one past the text. The root has depth 0,
// so 257 nested elements pass and the next one throws. Existing children and attributes are kept,
// which is why SetXML clears the children first.
void mXMLNode::Parse(std::string_view text, size_t& p, int depth) {
  if (depth > kMaxXmlDepth)
    throw XmlParseError(FormatText("XML Parse error: nesting deeper than %d levels", {kMaxXmlDepth}));

  // Opening tag: the name ends at the first blank or at ">".
  p = Require("<", text, p) + 1;
  const size_t sp = PosFrom(" ", text, p);
  const size_t gt = Require(">", text, p);
  // A blank beyond ">" belongs to the content. In <XML DEFAULT="5" > </XML> the blank is at 5 and
  // ">" at 18, so the name is 2..4 and attributes start at 6.
  if (sp == 0 || sp > gt) {
    name_ = Trim(CopyRange(text, p, gt - 1));
    p = gt;
  } else {
    name_ = Trim(CopyRange(text, p, sp - 1));
    p = sp + 1;
  }

  // Attributes: name="value" pairs up to ">".
  while (At(text, p) != '>') {
    const size_t eq = PosFrom("=", text, p);
    if (eq == 0) throw XmlParseError("INVALID mXML");
    const size_t open = PosFrom("\"", text, eq + 1);
    const size_t close = open == 0 ? 0 : PosFrom("\"", text, open + 1);
    if (open == 0 || close == 0) throw XmlParseError("INVALID mXML");
    // In the same text "=" is at 13 and the quotes at 14 and 16, giving DEFAULT and 5. The value
    // runs from quote to quote, so it may contain ">".
    attributes_.push_back({Trim(CopyRange(text, p, eq - 1)), DecodeText(Trim(CopyRange(text, open + 1, close - 1)))});
    p = close + 1;
    SkipBlanks(text, p);
  }
  ++p;
  SkipBlanks(text, p);

  // Children, then the value up to the closing tag.
  while (At(text, p) == '<' && At(text, p + 1) != '/') {
    auto child = std::make_unique<mXMLNode>(document_);
    child->Parse(text, p, depth + 1);
    children_.Append(std::move(child));
    SkipBlanks(text, p);
  }
  // The value follows the children: <A><B></B>v</A> reads as child B and value v, but
  // <A>v<B></B></A> ends in a tag mismatch.
  const size_t lt = Require("<", text, p);
  value_ = DecodeText(Trim(CopyRange(text, p, lt - 1)));

  const size_t close = Require(">", text, lt + 2);
  const std::string closing = Trim(CopyRange(text, lt + 2, close - 1));
  p = close + 1;
  // Compared with case, unlike the lookups by name.
  if (closing != name_) throw XmlParseError("XML Parse error: Closing tag mismatch");
}

// ---- mXML ----

mXML::mXML() : root_(std::make_unique<mXMLNode>(this)) { root_->SetName("XML"); }

void mXML::Reset() {
  root_ = std::make_unique<mXMLNode>(this);
  text_.clear();
}

void mXML::SetText(std::string_view text) {
  Reset();
  text_ = std::string(text);
  // A blank text has no "<" and would throw, so it keeps the root from Reset.
  if (!Trim(text_).empty()) Parse();
}

void mXML::Parse() {
  const std::string trimmed = Trim(text_);
  auto node = std::make_unique<mXMLNode>(this);
  size_t position = 1;
  // The position is not compared with the text's end, so <A></A>tail yields root A;
  // VariableTextRefusal makes that check itself.
  node->Parse(trimmed, position);
  root_ = std::move(node);
}

}  // namespace morvis
