#include "reports/html_text.h"

#include <cmath>
#include <cstdio>

#include "base/plain_figure.h"

namespace pennywardston {

std::string htmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string dollarsLabel(double dollars) {
    // Printed rather than converted to an integer: a damaged file's balance may be far beyond
    // any integer type (1e300), and its axis labels must still be its figures.
    if (!std::isfinite(dollars)) return "";
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(dollars));
    return (dollars <= -0.5 ? "-$" : "$") + groupedThousands(whole);
}

std::string chartCoordinate(double value) {
    // Room for the widest double a damaged file can put on a chart.
    char text[400];
    std::snprintf(text, sizeof text, "%.1f", value);
    // No "-0.0" for a point on the edge.
    const std::string_view shown(text);
    return std::string(shown == "-0.0" ? shown.substr(1) : shown);
}

}  // namespace pennywardston
