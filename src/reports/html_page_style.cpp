/*
 * Supplies the page's whole style sheet as one constant text, which the page builder puts between
 * its style tags.
 */
#include "reports/html_page_style.h"

namespace pennywardston {

// The view is of a string literal, so it stays valid for the whole run and callers need not copy
// it.
std::string_view htmlPageStyle() {
    // A raw string: line breaks and quotes go out as typed, and a closing parenthesis followed by
    // a double quote would end it early. The class names have to match those written into the
    // markup, such as kind, now, payoff, warning and beside. In print each section starts a page
    // except the first, which stays under the page's heading. The closing line break puts the
    // style end tag on its own line.
    return R"(:root { color: #1b2a49; background: #ffffff; font-family: system-ui, sans-serif; line-height: 1.4; }
body { max-width: 62rem; margin: 0 auto; padding: 1rem 1.5rem 3rem; }
h1 { margin-bottom: 0; letter-spacing: 0.05em; }
h2 { border-bottom: 2px solid #1b2a49; padding-bottom: 0.2rem; margin-top: 2.5rem; }
.kind { margin-top: 0; font-weight: 600; }
table { border-collapse: collapse; margin: 0.5rem 0 1rem; font-variant-numeric: tabular-nums; }
caption { text-align: left; font-weight: 700; padding: 0.3rem 0; }
th, td { padding: 0.2rem 0.7rem; border-bottom: 1px solid #d8d8d8; }
thead th { border-bottom: 2px solid #1b2a49; vertical-align: bottom; }
th { text-align: left; }
td { text-align: right; }
tbody th { font-weight: 600; }
tfoot th, tfoot td { border-top: 2px solid #1b2a49; font-weight: 700; }
tr.opening td { font-style: italic; }
.now { display: flex; flex-wrap: wrap; gap: 0 3rem; align-items: flex-start; }
.payoff { font-weight: 700; }
.warning { font-weight: 700; border: 2px solid #1b2a49; padding: 0.5rem; display: inline-block; }
figure { margin: 1rem 0; }
figcaption { font-size: 0.9rem; }
svg.chart { width: 100%; height: auto; display: block; }
.beside { display: flex; flex-wrap: wrap; gap: 1rem 2rem; align-items: flex-start; }
.beside figure { flex: 1 1 34rem; }
details > summary { cursor: pointer; font-weight: 600; padding: 0.3rem 0; }
@media print {
  :root { font-size: 10pt; }
  body { max-width: none; padding: 0; }
  * { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
  section { break-before: page; }
  section:first-of-type { break-before: auto; }
  h2 { margin-top: 0; }
  thead { display: table-header-group; }
  tfoot { display: table-footer-group; }
  tr, figure, svg { break-inside: avoid; }
  details::details-content { content-visibility: visible; display: contents; }
  details > summary { list-style: none; }
}
)";
}

}  // namespace pennywardston
