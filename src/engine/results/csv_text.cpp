#include "results/csv_text.h"

namespace rf {

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    return out + "\"";
}

std::string CsvRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) out += ',';
        out += CsvField(fields[k]);
    }
    return out + "\r\n";
}

bool ParseCsv(std::string_view text, std::vector<std::vector<std::string>>& records) {
    records.clear();
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    bool recordOpen = false;  // something of the current record has been read
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '"' && field.empty()) {
            // A quoted field runs to the quote that is not doubled.
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field += text[i++];
            }
            recordOpen = true;
            if (!closed) {
                record.push_back(std::move(field));
                records.push_back(std::move(record));
                return false;
            }
            continue;
        }
        if (ch == ',') {
            record.push_back(std::move(field));
            field.clear();
            recordOpen = true;
            ++i;
            continue;
        }
        if (ch == '\r' || ch == '\n') {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            recordOpen = false;
            i += (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        field += ch;
        recordOpen = true;
        ++i;
    }
    if (recordOpen) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return true;
}

}  // namespace rf
