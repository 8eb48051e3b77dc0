// The small XML dialect: written forms, parsing, lookups, NodeByPath, the
// DEFAULT helpers, the tree dump, and malformed input refused cleanly.
#include <gtest/gtest.h>

#include <string>

#include "kernel/command/xml/mxml.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/global/internal_error.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// Children are written directly after the opening tag, then one blank, the node's own value and
// the closing tag. So P with value v becomes "<P A="1" > v</P>", and a node with no value still
// shows the lone blank.
TEST(MXml, WrittenForms) {
  mXML document;
  EXPECT_EQ(document.GetText(), "<XML > </XML>");
  document.Root().SetAttribute("DEFAULT", "5");
  EXPECT_EQ(document.GetText(), "<XML DEFAULT=\"5\" > </XML>");
  mXMLNode* child = document.Root().AddChild("P");
  child->SetValue("v");
  child->SetAttribute("A", "1");
  EXPECT_EQ(document.GetText(), "<XML DEFAULT=\"5\" ><P A=\"1\" > v</P> </XML>");
  EXPECT_EQ(ScalarXml("8"), "<XML DEFAULT=\"8\" > </XML>");
}

// name, value and children describe the root after parsing. rewritten is what GetText gives back,
// which often differs from text because blanks are normalised on the way through.
struct ParseCase {
  const char* text;
  const char* name;
  const char* value;
  size_t children;
  const char* rewritten;
};

TEST(MXml, ParsesAndWritesBack) {
  // Blanks at the ends of a value or an attribute are dropped: " y" after the child B reads as
  // "y", and COLOR=" red " comes back as "red". Line breaks between children vanish as well.
  const ParseCase cases[] = {
      {"<XML></XML>", "XML", "", 0, "<XML > </XML>"},
      {"<XML > </XML>", "XML", "", 0, "<XML > </XML>"},
      {"<A>hello</A>", "A", "hello", 0, "<A > hello</A>"},
      {"<A><B >x</B> y</A>", "A", "y", 1, "<A ><B > x</B> y</A>"},
      {"  <XML DEFAULT=\"5\" COLOR=\" red \" >\r\n <P ></P>\n<Q></Q> </XML>  ", "XML", "", 2,
       "<XML DEFAULT=\"5\" COLOR=\"red\" ><P > </P><Q > </Q> </XML>"},
      {"<Имя ЗНАЧ=\"да\">текст</Имя>", "Имя", "текст", 0, "<Имя ЗНАЧ=\"да\" > текст</Имя>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    mXML document;
    document.SetText(c.text);
    EXPECT_EQ(document.Root().Name(), c.name);
    EXPECT_EQ(document.Root().Value(), c.value);
    EXPECT_EQ(document.Root().ChildCount(), c.children);
    EXPECT_EQ(document.GetText(), c.rewritten);
    // What it writes it reads back to the same text.
    mXML again;
    again.SetText(document.GetText());
    EXPECT_EQ(again.GetText(), c.rewritten);
  }
}

// Blank text is accepted, unlike "hello" in the malformed cases, but the root then no longer
// carries the name XML that a new document starts with.
TEST(MXml, BlankTextLeavesAnEmptyNonameRoot) {
  mXML document;
  document.SetText("   ");
  EXPECT_EQ(document.Root().Name(), "noname");
  EXPECT_EQ(document.GetText(), "<noname > </noname>");
}

struct BadCase {
  const char* text;
  const char* message;  // nullptr: any parse error
};

TEST(MXml, MalformedTextIsRefused) {
  // The first row shows that a closing tag must match its opening tag in case too, although
  // attribute, child and path lookups ignore case.
  const BadCase cases[] = {
      {"<A></a>", "XML Parse error: Closing tag mismatch"},
      {"<A B=1></A>", "INVALID mXML"},
      {"<A B></A>", "INVALID mXML"},
      {"<A B=\"1></A>", "INVALID mXML"},
      {"<XML><A/></XML>", "XML Parse error: Closing tag mismatch"},  // self-closing: name "A/"
      {"hello", nullptr},
      {"<", nullptr},
      {"<A", nullptr},
      {"<A>", nullptr},
      {"<A><B></B>", nullptr},
      {"<A>x</", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    mXML document;
    // A plain try block is used because the message has to be compared. ADD_FAILURE does not leave
    // the function, so the remaining cases still run after one text is wrongly accepted.
    try {
      document.SetText(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const XmlParseError& e) {
      if (c.message) {
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
}

TEST(MXml, EveryTruncationOfAValidTextIsRefusedWithoutReadingPastItsEnd) {
  const std::string text = "<XML DEFAULT=\"5\" ><P A=\"1\" ><Q > q</Q> p</P> x</XML>";
  // The loop stops one short of the full length, because the whole text is valid and would not
  // throw.
  for (size_t n = 0; n < text.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string cut = text.substr(0, n);  // its own buffer: ASan sees any overrun
    mXML document;
    // Only n = 0 lands here, since the text begins with "<". A blank text is accepted, so it must
    // parse without an exception instead of being expected to throw.
    if (Trim(cut).empty()) {
      document.SetText(cut);
      continue;
    }
    EXPECT_THROW(document.SetText(cut), XmlParseError);
  }
}

// The outermost tag counts towards depth: Nested(2) gives "<N><N></N></N>", a root with one level
// below it.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<N>";
  for (int i = 0; i < depth; ++i) text += "</N>";
  return text;
}

TEST(MXml, NestingIsBoundedSoDeepInputCannotExhaustTheStack) {
  mXML document;
  EXPECT_NO_THROW(document.SetText(Nested(kMaxXmlDepth + 1)));  // root plus kMaxXmlDepth levels
  try {
    document.SetText(Nested(100000));
    FAIL() << "accepted";
  } catch (const XmlParseError& e) {
    // Looking for "nesting" in the message tells the depth refusal apart from the other parse
    // errors, which are thrown with the same exception type.
    EXPECT_NE(std::string(e.what()).find("nesting"), std::string::npos);
  }
}

TEST(MXml, AttributeLookupIgnoresCaseAndLastWins) {
  mXML document;
  document.SetText("<XML DEFAULT=\"1\" default=\"2\" ></XML>");
  // Both spellings stay in the node as separate attributes, and the lookup returns the later one,
  // so the answer is "2" and not "1".
  EXPECT_EQ(document.Root().GetAttribute("Default"), "2");
  EXPECT_TRUE(document.Root().HasAttribute("default"));
  EXPECT_FALSE(document.Root().HasAttribute("COLOR"));
  document.Root().SetAttribute("deFAULT", "3");  // every match changes, names keep their case
  EXPECT_EQ(document.GetText(), "<XML DEFAULT=\"3\" default=\"3\" > </XML>");
  // With no match in any case, the attribute is appended at the end and keeps the spelling of the
  // call.
  document.Root().SetAttribute("color", "red");
  EXPECT_EQ(document.GetText(), "<XML DEFAULT=\"3\" default=\"3\" color=\"red\" > </XML>");
}

TEST(MXml, ChildrenByIndexAndName) {
  mXML document;
  document.SetText("<XML><P>1</P><Q>2</Q></XML>");
  EXPECT_EQ(document.Root().GetChild(1)->Name(), "Q");
  EXPECT_TRUE(document.Root().HasChild("p"));
  EXPECT_FALSE(document.Root().HasChild("R"));
  // Two children make 0 and 1 the valid indexes. Going past them raises InternalError instead of
  // returning null.
  EXPECT_THROW(document.Root().GetChild(2), InternalError);
}

// A path starts below the node it is asked of, with its levels parted by a backslash and blanks
// around each part ignored. What happens to a missing name depends on its level: it is created
// when it is the last part, and refused when it is the first part of a longer path.
TEST(MXml, NodeByPathFindsCreatesOrRefuses) {
  mXML document;
  document.SetText("<XML><P>first</P><p><R>deep</R></p></XML>");
  mXMLNode& root = document.Root();

  // The second P holds only the child R and no value of its own, so an empty value proves that it
  // was picked over the one holding "first".
  EXPECT_EQ(root.NodeByPath("P")->Value(), "");        // the last of the two P's (case ignored)
  EXPECT_EQ(root.NodeByPath(" P \\ R ")->Value(), "deep");
  mXMLNode* created = root.NodeByPath("P\\S");         // missing deeper level under an existing one
  EXPECT_EQ(created->Name(), "S");
  // S joined R under the second P, at index 1. A lookup with NodeByPath can therefore change the
  // tree.
  EXPECT_EQ(root.GetChild(1)->ChildCount(), 2u);

  mXMLNode* t = root.NodeByPath("T");                  // missing single level: appended
  EXPECT_EQ(t->Name(), "T");
  EXPECT_EQ(root.ChildCount(), 3u);
  try {
    root.NodeByPath("U\\V");                           // missing first level of a longer path
    FAIL() << "accepted";
  } catch (const XmlParseError& e) {
    EXPECT_STREQ(e.what(), "Recurse not supported");
  }
  // The refused call still leaves its mark: after P, p and T, the new U sits at index 3. Callers
  // that need an unchanged tree have to work on a copy.
  EXPECT_EQ(root.GetChild(3)->Name(), "U");            // appended before the refusal
}

TEST(MXml, SetXMLReplacesChildrenAndKeepsAttributes) {
  mXML document;
  document.SetText("<XML A=\"1\"><OLD></OLD></XML>");
  // The new text sets the root's name and value and swaps OLD for C, while attribute A stays and B
  // is added behind it.
  document.Root().SetXML("<NEW B=\"2\"><C></C>v</NEW>");
  EXPECT_EQ(document.GetText(), "<NEW A=\"1\" B=\"2\" ><C > </C> v</NEW>");
  // RawText returns the text exactly as it was handed in, without the blanks that GetText adds.
  EXPECT_EQ(document.Root().RawText(), "<NEW B=\"2\"><C></C>v</NEW>");
}

TEST(XmlHelpers, DefaultAttribute) {
  // An empty text and a missing attribute both give an empty string, so a caller cannot tell them
  // apart. Only malformed text throws.
  EXPECT_EQ(GetXMLAttr("", "DEFAULT"), "");
  EXPECT_EQ(GetXMLAttr(kEmptyXml, "DEFAULT"), "");
  EXPECT_EQ(GetXMLAttr("<XML DEFAULT=\"5\"></XML>", "default"), "5");
  EXPECT_THROW(GetXMLAttr("<XML", "DEFAULT"), XmlParseError);

  std::string text;
  // Setting an attribute on an empty text starts a new root named XML.
  SetXMLAttr(text, "DEFAULT", "5");
  EXPECT_EQ(text, "<XML DEFAULT=\"5\" > </XML>");
  text = "<XML A=\"1\" DEFAULT=\"5\" B=\"2\"></XML>";
  SetXMLAttr(text, "DEFAULT", "6");  // replaced in place
  EXPECT_EQ(text, "<XML A=\"1\" DEFAULT=\"6\" B=\"2\" > </XML>");
  SetXMLAttr(text, "C", "3");        // appended after the others
  EXPECT_EQ(text, "<XML A=\"1\" DEFAULT=\"6\" B=\"2\" C=\"3\" > </XML>");
}

TEST(XmlHelpers, TreeDump) {
  EXPECT_EQ(FormatXMLTree("<XML DEFAULT=\"5\" > </XML>"), "XML:\r\n        DEFAULT 5 \r\n");
  // Attribute names are right-aligned in 15 columns, with two more blanks for each level: DEFAULT
  // gets 8 blanks before it at the root, and A gets 16 one level down. A node without attributes
  // still yields an empty line.
  EXPECT_EQ(FormatXMLTree("<XML><P A=\"1\" B=\"x\">v</P></XML>"),
            "XML:\r\n\r\n"
            "  P:\r\n"
            "                A 1               B x \r\n");
}

}  // namespace
}  // namespace morvis
