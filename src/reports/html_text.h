// Text for an HTML page: what must be escaped in element content and in attribute values, and
// the labels a chart writes beside its ticks. Pure.
#pragma once

#include <string>
#include <string_view>

namespace pennywardston {

// `text` with &, <, >, " and ' written as character references, safe in content and in quoted
// attribute values alike.
std::string htmlEscaped(std::string_view text);

// A round dollar figure as an axis label: "$120,000", "-$500", "$0". Whole dollars, rounded to
// the nearest (halves to even); "" for a figure that is not finite.
std::string dollarsLabel(double dollars);

// A position on a chart: one decimal, "123.4".
std::string chartCoordinate(double value);

}  // namespace pennywardston
