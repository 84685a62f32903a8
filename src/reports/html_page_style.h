// The HTML page's style sheet, inline in its <head>: for the screen, and for paper, where each
// section starts a page, table headings repeat on every page, charts and rows are not split,
// folded tables are printed open and colours are printed as they are. Nothing in it is loaded
// from anywhere. Pure.
#pragma once

#include <string_view>

namespace pennywardston {

std::string_view htmlPageStyle();

}  // namespace pennywardston
