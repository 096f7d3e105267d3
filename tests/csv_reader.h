// A spreadsheet's reading of a CSV text with ';' between fields, written for the tests apart from
// the program's own reader: quoted fields with doubled quotes, a record a line, a byte-order mark
// left in the first field.
#ifndef VARENTIS_TESTS_CSV_READER_H
#define VARENTIS_TESTS_CSV_READER_H

#include <string>
#include <vector>

inline std::vector<std::vector<std::string>> read_csv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            record.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ';') {
            record.emplace_back();
        } else if (!quoted && c == '\n') {
            records.push_back(record);
            record.assign(1, std::string());
        } else {
            record.back() += c;
        }
    }
    return records;
}

#endif
