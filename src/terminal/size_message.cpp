/*
 * Builds the message in two stages: words cuts a sentence into pieces, and wrapInto packs them
 * greedily into lines added to one shared list, so each sentence starts a new line.
 */
#include "terminal/size_message.h"

namespace pennywardston {

namespace {

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// Words of a sentence; a size stays one word.
std::vector<std::string> words(const std::string& before, const std::string& size, const std::string& after = {}) {
    std::vector<std::string> result;
    auto split = [&result](const std::string& text) {
        std::string word;
        for (char c : text) {
            // A run of blanks ends one word and adds no empty ones.
            if (c != ' ') {
                word += c;
            } else if (!word.empty()) {
                result.push_back(word);
                word.clear();
            }
        }
        if (!word.empty()) result.push_back(word);
    };
    split(before);
    result.push_back(size);
    split(after);
    return result;
}

void wrapInto(std::vector<std::string>& lines, const std::vector<std::string>& sentence, int width) {
    std::string line;
    for (std::string word : sentence) {
        // The 1 is the joining blank: at width 24, "THIS TERMINAL IS" (16) and "60 x 20" (7) just
        // fit; at 23 the size moves down.
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) <= width) {
            line += ' ' + word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        // Needs a width of at least 1, since at 0 nothing would be erased and the loop would never
        // end.
        while (static_cast<int>(word.size()) > width) {
            lines.push_back(word.substr(0, static_cast<std::size_t>(width)));
            word.erase(0, static_cast<std::size_t>(width));
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
}

}  // namespace

bool terminalLargeEnough(int width, int height) { return width >= kColumnsNeeded && height >= kRowsNeeded; }

std::vector<std::string> sizeMessage(int width, int height) {
    // Keeps the wrapping width positive; the text still shows the width as given.
    const int wrapWidth = width > 0 ? width : kColumnsNeeded;
    std::vector<std::string> lines;
    wrapInto(lines, words("PENNYWARDSTON NEEDS A TERMINAL OF AT LEAST", sizeText(kColumnsNeeded, kRowsNeeded)), wrapWidth);
    wrapInto(lines, words("THIS TERMINAL IS", sizeText(width, height)), wrapWidth);
    wrapInto(lines, words("MAKE IT LARGER TO GO ON, OR PRESS", "CTRL-C", "TO END"), wrapWidth);
    return lines;
}

}  // namespace pennywardston
