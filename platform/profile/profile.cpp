// Reading and writing profile (INI) files.

#include "platform/profile/profile.h"

#include <optional>
#include <vector>

#include "base/text.h"
#include "platform/files/files.h"

namespace pindora {

namespace {

// Only spaces and tabs count as blanks, so "  a b\t" gives "a b"; an all-blank line gives an empty
// view.
std::string_view trimBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b) { return toLowerText(a) == toLowerText(b); }

// The file's lines without their line ends.
std::vector<std::string> splitLines(const std::string& content) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Empty content gives no lines, and a final '\n' adds no empty last line: "a\r\nb\n" gives
    // {"a", "b"}.
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        // One trailing CR is dropped so that CR LF and LF files give the same lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The name of a "[name]" line, or nothing for another line.
std::optional<std::string_view> sectionName(std::string_view line) {
    std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    size_t close = trimmed.find(']');
    // Without a closing ']' the rest of the line is the name, and any text after ']' is ignored:
    // "[ Main " gives "Main".
    std::string_view inner = trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    return trimBlanks(inner);
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
    std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    // The split is at the first '=', so "a = b=c" gives the key "a" and the value "b=c".
    size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyLine{trimBlanks(trimmed.substr(0, equals)), trimBlanks(trimmed.substr(equals + 1))};
}

std::string_view unquote(std::string_view value) {
    // Quotes are removed only when the same kind opens and closes a value of at least two units; a
    // lone '"' stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Sets the key in the first section of that name, keeping every other line.
void setKey(std::vector<std::string>& lines, std::string_view section, std::string_view key, std::string_view value) {
    std::optional<size_t> header, lastKey;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (std::optional<std::string_view> name = sectionName(lines[i])) {
            // The next header after the matching one ends the search, so a later section with the
            // same name is never changed.
            if (header) break;
            if (sameName(*name, section)) header = i;
            continue;
        }
        if (!header) continue;
        if (std::optional<KeyLine> entry = keyLine(lines[i])) {
            if (sameName(entry->key, key)) {
                // The key keeps its spelling from the file; the value is written as given, without
                // quotes or blanks.
                lines[i] = std::string(entry->key) + "=" + std::string(value);
                return;
            }
            // Only key lines move lastKey, so a new key goes before any comment or blank lines
            // that end the section.
            lastKey = i;
        }
    }
    std::string newLine = std::string(key) + "=" + std::string(value);
    if (header) {
        // An empty section takes the new key just after its header; with the header at 2 and the
        // last key at 5, the key is inserted at 6.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastKey.value_or(*header) + 1), newLine);
    } else {
        // With no section of that name, the section and its key are appended at the end.
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(newLine);
    }
}

}  // namespace

Text readProfileString(const std::string& path, std::string_view section, std::string_view key) {
    std::optional<std::string> content = readWholeFile(path);
    // An unreadable or missing file gives the same empty result as a missing key.
    if (!content) return {};
    bool inSection = false, sectionSeen = false;
    for (const std::string& line : splitLines(*content)) {
        if (std::optional<std::string_view> name = sectionName(line)) {
            if (inSection) break;  // the first section of that name is the one read
            inSection = !sectionSeen && sameName(*name, section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection) continue;
        std::optional<KeyLine> entry = keyLine(line);
        // The first matching key in the section wins.
        if (entry && sameName(entry->key, key)) return Text(unquote(entry->value));
    }
    return {};
}

bool writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    std::vector<std::string> lines;
    // A missing file starts as no lines, so setKey creates the section.
    if (std::optional<std::string> content = readWholeFile(path)) {
        lines = splitLines(*content);
    } else if (fileExists(path)) {
        return false;  // there but unreadable: do not replace what cannot be kept
    }
    setKey(lines, section, key, value);
    std::string content;
    // Every line, the last included, ends in CR LF, so an LF file comes back with CR LF line ends.
    for (const std::string& line : lines) content += line + "\r\n";
    return replaceFile(path, content);
}

}  // namespace pindora
