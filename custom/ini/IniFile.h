// Reader and writer for the program's INI-style text files (ExtTools.ini, language files,
// twversion.ini). Nothing is kept in memory: every lookup rescans the open file, every
// change rewrites the whole file through a temporary file beside it. Names compare without
// regard to case, multibyte-aware in the active code page.
#pragma once

#include "framework/core/StdStr.h"

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace tw {

class IniFile {
public:
    // GetString returns at most this many bytes of a value.
    static constexpr std::size_t kMaxValueBytes = 1023;

    IniFile() = default;
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Opens an existing file for reading; others may read it but not write it meanwhile.
    bool Open(const TStdStr& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const TStdStr& Path() const { return path_; }

    // The value of the first key line for key in the first section of that name.
    TStdStr GetString(const TStdStr& section, const TStdStr& key, const TStdStr& defaultValue = TStdStr());
    // Every section header's name in file order, duplicates included.
    std::vector<TStdStr> GetSectionNames();
    // Key/value lines of the first section of that name, trimmed, "\n" in values made a
    // line feed.
    std::vector<std::pair<TStdStr, TStdStr>> GetSectionPairs(const TStdStr& section);
    // Adds the pairs to map (value to key when swapped); keys already present keep theirs.
    void ReadSectionIntoMap(const TStdStr& section, std::map<TStdStr, TStdStr>& map, bool swapped = false);

    // Every section GetSectionNames lists, in file order, each with the value of the first
    // key line for each of keys (empty when it has none), whole. One pass over the file, so
    // a long list costs no more than reading it; duplicates keep their own values.
    struct Section {
        TStdStr name;
        std::vector<TStdStr> values;  // one per key asked for
    };
    std::vector<Section> ReadSections(const std::vector<TStdStr>& keys);

    // Writes one value, rewriting the file; it stays open for reading afterwards. On
    // failure the file on disk is either the old one or the new one, never neither.
    bool SetString(const TStdStr& section, const TStdStr& key, const TStdStr& value);

private:
    bool Rewind();
    // Next line without its line end; false at the end of the file or on a read error.
    bool ReadLine(TStdStr& line);
    bool FindSection(const TStdStr& section);

    std::FILE* file_ = nullptr;
    TStdStr path_;
};

}  // namespace tw
