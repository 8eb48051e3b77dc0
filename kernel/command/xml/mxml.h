#pragma once
// The program's own small XML dialect: command results, user variables and
// selections travel in it. Not general XML: no declaration, comments, escapes,
// single quotes or self-closing tags; whitespace is blank, CR and LF only.
//
// Text form of a node: "<" name " " {attr="value" } ">" children " " value
// "</" name ">", so an empty root reads <XML > </XML> and one with DEFAULT 5
// reads <XML DEFAULT="5" > </XML>. The empty text "<XML></XML>" means "nothing".
//
// Positions in parsing are 1-based, as the dialect's rules are written.
// Malformed text raises XmlParseError; parsing never reads outside the text
// and refuses nesting deeper than kMaxXmlDepth (no stack exhaustion).
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace morvis {

inline constexpr const char* kEmptyXml = "<XML></XML>";
inline constexpr int kMaxXmlDepth = 256;

class XmlParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One attribute.
struct mStringObject {
  std::string Name;
  std::string Value;
};

class mXML;
class mXMLNode;

/// The children of a node, in order; owns them.
class mXMLNodeList {
 public:
  explicit mXMLNodeList(mXML* document) : document_(document) {}
  /// Appends a new child named `name`.
  mXMLNode* Add(std::string_view name);
  void Append(std::unique_ptr<mXMLNode> node);
  size_t Count() const { return items_.size(); }
  /// Child i; an index error outside the list.
  mXMLNode* Get(size_t i) const;
  /// Concatenated text forms of the children.
  std::string GetText() const;
  void Clear() { items_.clear(); }

 private:
  mXML* document_;
  std::vector<std::unique_ptr<mXMLNode>> items_;
};

class mXMLNode {
 public:
  explicit mXMLNode(mXML* document);
  virtual ~mXMLNode() = default;
  mXMLNode(const mXMLNode&) = delete;
  mXMLNode& operator=(const mXMLNode&) = delete;

  /// Drops children and attributes.
  virtual void Clear();
  /// Conversions of values on output and input; the dialect has no escapes.
  virtual std::string EncodeText(std::string_view text) const { return std::string(text); }
  virtual std::string DecodeText(std::string_view text) const { return std::string(text); }

  std::string GetText() const;

  /// Value of the last attribute named `name` (case-insensitive); "" when none.
  std::string GetAttribute(std::string_view name) const;
  /// Sets every attribute named `name` (case-insensitive); appends one, with
  /// the name as passed, when there is none.
  void SetAttribute(std::string_view name, std::string_view value);
  bool HasAttribute(std::string_view name) const;
  bool HasChild(std::string_view name) const;
  const std::vector<mStringObject>& Attributes() const { return attributes_; }

  /// Child i (0-based); an index error outside the range.
  mXMLNode* GetChild(size_t i) const { return children_.Get(i); }
  size_t ChildCount() const { return children_.Count(); }
  mXMLNode* AddChild(std::string_view name) { return children_.Add(name); }

  /// Child by "first\rest" path, names compared without regard to case, the
  /// last match winning. A missing level is appended as an empty child; when
  /// more path follows it, XmlParseError "Recurse not supported" (after the
  /// append).
  mXMLNode* NodeByPath(std::string_view path);

  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }
  const std::string& RawText() const { return raw_text_; }
  void SetName(std::string name) { name_ = std::move(name); }
  void SetValue(std::string value) { value_ = std::move(value); }

  /// Replaces the children by those parsed from `text`; name and value are
  /// overwritten, parsed attributes appended after the existing ones.
  void SetXML(std::string_view text);

  /// Parses one element of `text` from 1-based `position` into this node and
  /// advances `position` past its closing tag.
  void Parse(std::string_view text, size_t& position) { Parse(text, position, 0); }

 private:
  void Parse(std::string_view text, size_t& position, int depth);

  mXML* document_;
  std::string value_;
  std::string name_ = "noname";
  mXMLNodeList children_;
  std::string raw_text_;
  std::vector<mStringObject> attributes_;
};

class mXML {
 public:
  mXML();

  /// A fresh root named "noname"; Text emptied.
  void Reset();
  /// Reset, keep the text, and parse it when it is not blank.
  void SetText(std::string_view text);
  /// Parses the trimmed Text into a new root; on failure the old root stays.
  void Parse();
  std::string GetText() const { return root_->GetText(); }

  mXMLNode& Root() { return *root_; }
  const mXMLNode& Root() const { return *root_; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::unique_ptr<mXMLNode> root_;
};

/// 1-based position of `sub` in `text` at or after `from`; 0 when none.
size_t PosFrom(std::string_view sub, std::string_view text, size_t from);
/// Characters `from`..`to` (1-based, inclusive); empty when to < from.
std::string CopyRange(std::string_view text, size_t from, size_t to);

}  // namespace morvis
