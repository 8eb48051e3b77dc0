// The web search's query encoding and address.
#include <gtest/gtest.h>

#include "ui/help/web_search.h"

namespace morvis {
namespace {

TEST(WebSearch, EncodesControlBytesNonAsciiAndTheReservedSetOnly) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  // Encoding goes byte by byte: "п" is two bytes in UTF-8 and becomes %D0%BF. A space becomes %20,
  // not "+", and a plus sign in the text stays as it is.
  const Case cases[] = {
      {"пьезо ab", "%D0%BF%D1%8C%D0%B5%D0%B7%D0%BE%20ab"},
      {"a+b-c.d*e!'()$,", "a+b-c.d*e!'()$,"},  // left as they are
      {"\"#%&/:;<=>?@[\\]^_`{|}~", "%22%23%25%26%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%5F%60%7B%7C%7D%7E"},
      {"\t\x7f", "%09%7F"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EncodeSearchText(c.text), c.encoded);
  }
}

TEST(WebSearch, TheQueryIsLimitedToTheSiteAndPutInPlaceOfTheMarker) {
  // The site limit joins the query before encoding, so its space and colon arrive as %20 and %3A;
  // the parameters after the marker stay unchanged.
  EXPECT_EQ(WebSearchAddress("https://search.test/s?q=%s&hl=ru&lr=ru&ie=UTF-8&oe=UTF-8&filter=0", "пьезо ab",
                             "www.site.test"),
            "https://search.test/s?q=%D0%BF%D1%8C%D0%B5%D0%B7%D0%BE%20ab%20site%3Awww.site.test"
            "&hl=ru&lr=ru&ie=UTF-8&oe=UTF-8&filter=0");
}

}  // namespace
}  // namespace morvis
