// Reading the HTML page the program writes, for tests: an element by its id, the rows of a
// table, the start tags of one kind with their attributes, text without its markup. Made for
// that page (double-quoted attributes, no element nested in one of its own kind where it is
// looked up), not for HTML at large; what it cannot find fails the test that asked.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pennywardston::testing {

// The markup between the start tag carrying id="`id`" and its end tag; "" when there is none.
std::string elementById(std::string_view html, std::string_view id);

// `markup` without its tags, character references turned back into characters.
std::string textOf(std::string_view markup);

// Each row of the table's body (its <tbody>), each cell as text; a cell holding a <time> gives
// its datetime instead.
std::vector<std::vector<std::string>> tableBody(std::string_view table);

using Attributes = std::map<std::string, std::string>;

// Every start tag <`name` ...> in `markup`, in order, with its attributes (values unescaped).
std::vector<Attributes> startTags(std::string_view markup, std::string_view name);

}  // namespace pennywardston::testing
