#pragma once
// The help window's web search: the query, limited to the product's site,
// put into a search engine's query address.
#include <string>
#include <string_view>

namespace morvis {

/// Percent-encodes the UTF-8 bytes of `text`: every byte 0-32 and 127-255 and
/// each of  " # % & / : ; < = > ? @ [ \ ] ^ _ ` { | } ~  becomes "%" and two
/// upper-case hexadecimal digits; every other byte ("+" among them) stays.
std::string EncodeSearchText(std::string_view text);

/// `search_address` with its first "%s" replaced by the encoded
/// "<query> site:<site_filter>".
std::string WebSearchAddress(const std::string& search_address, std::string_view query, std::string_view site_filter);

}  // namespace morvis
