/*
 * Finds elements, attributes and table cells by plain string searches, without building a tree.
 * elementById goes from an id attribute back to its start tag and returns the markup up to the end
 * tag. tableBody cuts the body into rows and cells, then reads each cell through startTags and
 * textOf. Nothing is kept between calls.
 */
#include "support/html_reader.h"

#include <cctype>

namespace pennywardston::testing {

namespace {

// One pass from left to right, so a character just produced is never read again: "&amp;lt;" gives
// "&lt;", not "<". An unknown reference is copied as it stands.
std::string unescaped(std::string_view text) {
    static const std::pair<std::string_view, char> kReferences[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [reference, character] : kReferences)
            if (text.substr(i, reference.size()) == reference) {
                plain += character;
                i += reference.size();
                replaced = true;
                break;
            }
        if (!replaced) plain += text[i++];
    }
    return plain;
}

// The tag name of the start tag that holds position `at`, and where that tag begins.
std::size_t tagStart(std::string_view html, std::size_t at) { return html.rfind('<', at); }

std::string tagName(std::string_view html, std::size_t start) {
    std::size_t end = start + 1;
    while (end < html.size() && (std::isalnum(static_cast<unsigned char>(html[end])) != 0)) ++end;
    return std::string(html.substr(start + 1, end - start - 1));
}

// The markup inside the element whose start tag begins at `start`.
std::string inside(std::string_view html, std::size_t start) {
    const std::string name = tagName(html, start);
    const std::size_t open = html.find('>', start);
    // The first end tag of that name closes the element. When `open` is npos this search finds
    // nothing either, and the result is empty.
    const std::size_t close = html.find("</" + name + ">", open);
    if (open == std::string_view::npos || close == std::string_view::npos) return {};
    return std::string(html.substr(open + 1, close - open - 1));
}

}  // namespace

std::string elementById(std::string_view html, std::string_view id) {
    // The leading space keeps out names that merely end in id, such as data-id, and the closing
    // quote keeps out longer ids that begin with this one.
    const std::string attribute = " id=\"" + std::string(id) + "\"";
    const std::size_t at = html.find(attribute);
    if (at == std::string_view::npos) return {};
    return inside(html, tagStart(html, at));
}

std::string textOf(std::string_view markup) {
    std::string text;
    bool inTag = false;
    for (char c : markup) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) text += c;
    }
    // Unescaped only once the tags are gone; done earlier, a "&lt;" in the text would be taken for
    // the start of a tag.
    return unescaped(text);
}

std::vector<Attributes> startTags(std::string_view markup, std::string_view name) {
    std::vector<Attributes> tags;
    const std::string open = "<" + std::string(name);
    for (std::size_t at = markup.find(open); at != std::string_view::npos; at = markup.find(open, at + 1)) {
        // The name must end here, so that asking for "th" does not also find "<thead".
        const char after = at + open.size() < markup.size() ? markup[at + open.size()] : '>';
        if (after != ' ' && after != '>' && after != '/') continue;
        const std::size_t end = markup.find('>', at);
        const std::string_view tag = markup.substr(at + open.size(), end - at - open.size());
        Attributes attributes;
        for (std::size_t i = 0; i < tag.size();) {
            // Each turn takes one name="value" pair. In ` id="a" class="b"` the first `equals` is
            // 3, the name runs from 1, the value is "a", and the next search starts at 7. An
            // attribute without a value is passed over.
            const std::size_t equals = tag.find("=\"", i);
            if (equals == std::string_view::npos) break;
            std::size_t nameStart = tag.rfind(' ', equals);
            nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
            const std::size_t close = tag.find('"', equals + 2);
            attributes[std::string(tag.substr(nameStart, equals - nameStart))] =
                unescaped(tag.substr(equals + 2, close - equals - 2));
            i = close + 1;
        }
        tags.push_back(attributes);
    }
    return tags;
}

std::vector<std::vector<std::string>> tableBody(std::string_view table) {
    std::vector<std::vector<std::string>> rows;
    const std::size_t bodyStart = table.find("<tbody>");
    const std::size_t bodyEnd = table.find("</tbody>");
    if (bodyStart == std::string_view::npos || bodyEnd == std::string_view::npos) return rows;
    const std::string_view body = table.substr(bodyStart, bodyEnd - bodyStart);
    for (std::size_t row = body.find("<tr"); row != std::string_view::npos; row = body.find("<tr", row + 1)) {
        const std::size_t rowEnd = body.find("</tr>", row);
        const std::string_view cells = body.substr(row, rowEnd - row);
        std::vector<std::string> texts;
        // Starting at 1 passes the row's own "<tr". "<t" also finds tags such as "<time", which
        // the name check below drops.
        for (std::size_t cell = cells.find("<t", 1); cell != std::string_view::npos; cell = cells.find("<t", cell + 1)) {
            const std::string name = tagName(cells, cell);
            if (name != "td" && name != "th") continue;
            const std::string content = inside(cells, cell);
            const std::vector<Attributes> times = startTags(content, "time");
            // A <time> without a datetime makes at() throw, which the test sees instead of a wrong
            // text.
            texts.push_back(times.empty() ? textOf(content) : times.front().at("datetime"));
        }
        rows.push_back(texts);
    }
    return rows;
}

}  // namespace pennywardston::testing
