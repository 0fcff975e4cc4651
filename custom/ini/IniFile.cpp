#include "custom/ini/IniFile.h"

#include "custom/ini/IniFileSystem.h"

namespace tw {
namespace {
bool IsLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsTrimSpace(char c)
{
    return IsLineSpace(c) || c == '\v' || c == '\f';
}

// Bytes taken by the character at pos: 2 for a lead byte with its trail byte, else 1.
std::size_t CharSize(const TStdStr& text, std::size_t pos)
{
    return pos + 1 < text.size() && inifs::IsLeadByte(static_cast<unsigned char>(text[pos])) ? 2 : 1;
}

// First single-byte c at or after from, never a trail byte of a double-byte character.
std::size_t FindChar(const TStdStr& text, char c, std::size_t from = 0)
{
    for (std::size_t pos = 0; pos < text.size(); pos += CharSize(text, pos)) {
        if (pos >= from && text[pos] == c)
            return pos;
    }
    return TStdStr::npos;
}

std::size_t SkipSpace(const TStdStr& text, std::size_t pos)
{
    while (pos < text.size() && IsLineSpace(text[pos]))
        ++pos;
    return pos;
}

// Whether name stands at pos of text, ignoring case; on success pos moves behind it.
bool MatchName(const TStdStr& text, std::size_t& pos, const TStdStr& name)
{
    std::size_t t = pos;
    for (std::size_t n = 0; n < name.size();) {
        if (t >= text.size())
            return false;
        const auto nc = static_cast<unsigned char>(name[n]);
        const auto tc = static_cast<unsigned char>(text[t]);
        if (inifs::IsLeadByte(nc) && n + 1 < name.size()) {
            if (t + 1 >= text.size() || tc != nc || text[t + 1] != name[n + 1])
                return false;
            n += 2;
            t += 2;
            continue;
        }
        if (inifs::IsLeadByte(tc) || inifs::UpperCase(nc) != inifs::UpperCase(tc))
            return false;
        ++n;
        ++t;
    }
    pos = t;
    return true;
}

bool IsHeaderNaming(const TStdStr& line, const TStdStr& section)
{
    std::size_t pos = SkipSpace(line, 0);
    if (pos >= line.size() || line[pos] != '[')
        return false;
    pos = SkipSpace(line, pos + 1);
    if (!MatchName(line, pos, section))
        return false;
    pos = SkipSpace(line, pos);
    return pos < line.size() && line[pos] == ']';
}

bool EndsSection(const TStdStr& line)
{
    const std::size_t pos = SkipSpace(line, 0);
    return pos < line.size() && line[pos] == '[' && FindChar(line, ']', pos + 1) != TStdStr::npos;
}

// For a key line of key, the position just behind its "=".
bool IsKeyLine(const TStdStr& line, const TStdStr& key, std::size_t& valueStart)
{
    std::size_t pos = SkipSpace(line, 0);
    if (!MatchName(line, pos, key))
        return false;
    pos = SkipSpace(line, pos);
    if (pos >= line.size() || line[pos] != '=')
        return false;
    valueStart = pos + 1;
    return true;
}

TStdStr Trim(const TStdStr& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsTrimSpace(text[begin]))
        ++begin;
    while (end > begin && IsTrimSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Backslash and n make a line feed; a backslash that is a trail byte stays as it is.
TStdStr UnescapeLineFeeds(const TStdStr& text)
{
    TStdStr out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t size = CharSize(text, pos);
        if (size == 1 && text[pos] == '\\' && pos + 1 < text.size() && text[pos + 1] == 'n') {
            out += '\n';
            pos += 2;
            continue;
        }
        out.append(text, pos, size);
        pos += size;
    }
    return out;
}

// At most max bytes, never half of a double-byte character.
TStdStr CutTo(const TStdStr& text, std::size_t max)
{
    if (text.size() <= max)
        return text;
    std::size_t pos = 0;
    while (pos < text.size() && pos + CharSize(text, pos) <= max)
        pos += CharSize(text, pos);
    return text.substr(0, pos);
}

// A line GetSectionNames lists: no "=" at all, and a non-blank name between the first
// "[" and the first "]" after it.
bool ListedName(const TStdStr& line, TStdStr& name)
{
    if (FindChar(line, '=') != TStdStr::npos)
        return false;
    const std::size_t open = FindChar(line, '[');
    const std::size_t close = open == TStdStr::npos ? TStdStr::npos : FindChar(line, ']', open + 1);
    if (close == TStdStr::npos)
        return false;
    name = Trim(line.substr(open + 1, close - open - 1));
    return !name.empty();
}

bool WriteLine(std::FILE* file, const TStdStr& line)
{
    return std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fwrite("\r\n", 1, 2, file) == 2;
}
}  // namespace

IniFile::~IniFile()
{
    Close();
}

bool IniFile::Open(const TStdStr& path)
{
    Close();
    file_ = inifs::OpenShared(path);
    if (!file_)
        return false;
    path_ = path;
    return true;
}

void IniFile::Close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

bool IniFile::Rewind()
{
    if (!file_)
        return false;
    std::clearerr(file_);
    return std::fseek(file_, 0, SEEK_SET) == 0;
}

bool IniFile::ReadLine(TStdStr& line)
{
    line.clear();
    // Lines are read whole, however long: a scan never stops early and a rewrite never
    // loses what follows a long line.
    int c = std::getc(file_);
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n') {
        line += static_cast<char>(c);
        c = std::getc(file_);
    }
    if (std::ferror(file_))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool IniFile::FindSection(const TStdStr& section)
{
    if (!Rewind())
        return false;
    TStdStr line;
    while (ReadLine(line)) {
        if (IsHeaderNaming(line, section))
            return true;
    }
    return false;
}

TStdStr IniFile::GetString(const TStdStr& section, const TStdStr& key, const TStdStr& defaultValue)
{
    if (!FindSection(section))
        return defaultValue;
    TStdStr line;
    while (ReadLine(line) && !EndsSection(line)) {
        std::size_t valueStart = 0;
        if (IsKeyLine(line, key, valueStart))
            return CutTo(line.substr(valueStart), kMaxValueBytes);
    }
    return defaultValue;
}

std::vector<TStdStr> IniFile::GetSectionNames()
{
    std::vector<TStdStr> names;
    if (!Rewind())
        return names;
    TStdStr line;
    while (ReadLine(line)) {
        TStdStr name;
        if (ListedName(line, name))
            names.push_back(name);
    }
    return names;
}

std::vector<IniFile::Section> IniFile::ReadSections(const std::vector<TStdStr>& keys)
{
    std::vector<Section> sections;
    if (!Rewind())
        return sections;
    // Keys count only below a listed header and until a line that ends a section.
    bool inSection = false;
    std::vector<bool> found;
    TStdStr line;
    while (ReadLine(line)) {
        TStdStr name;
        if (ListedName(line, name)) {
            sections.push_back({name, std::vector<TStdStr>(keys.size())});
            found.assign(keys.size(), false);
            inSection = true;
            continue;
        }
        if (EndsSection(line)) {
            inSection = false;
            continue;
        }
        for (std::size_t k = 0; inSection && k < keys.size(); ++k) {
            std::size_t valueStart = 0;
            if (!found[k] && IsKeyLine(line, keys[k], valueStart)) {
                sections.back().values[k] = line.substr(valueStart);
                found[k] = true;
                break;
            }
        }
    }
    return sections;
}

std::vector<std::pair<TStdStr, TStdStr>> IniFile::GetSectionPairs(const TStdStr& section)
{
    std::vector<std::pair<TStdStr, TStdStr>> pairs;
    if (!FindSection(section))
        return pairs;
    TStdStr line;
    while (ReadLine(line) && !EndsSection(line)) {
        const std::size_t equals = FindChar(line, '=');
        if (equals == TStdStr::npos)
            continue;
        pairs.emplace_back(Trim(line.substr(0, equals)), UnescapeLineFeeds(Trim(line.substr(equals + 1))));
    }
    return pairs;
}

void IniFile::ReadSectionIntoMap(const TStdStr& section, std::map<TStdStr, TStdStr>& map, bool swapped)
{
    for (auto& pair : GetSectionPairs(section)) {
        if (swapped)
            map.emplace(std::move(pair.second), std::move(pair.first));
        else
            map.emplace(std::move(pair.first), std::move(pair.second));
    }
}

bool IniFile::SetString(const TStdStr& section, const TStdStr& key, const TStdStr& value)
{
    if (!Rewind())
        return false;
    TStdStr tempPath;
    std::FILE* temp = inifs::CreateTempBeside(path_, tempPath);
    if (!temp)
        return false;

    enum class State { Searching, InSection, Done };
    State state = State::Searching;
    const TStdStr keyLine = key + "=" + value;
    bool ok = true;
    TStdStr line;
    while (ok && ReadLine(line)) {
        if (state == State::InSection) {
            std::size_t valueStart = 0;
            if (IsKeyLine(line, key, valueStart)) {
                line = line.substr(0, valueStart) + value;
                state = State::Done;
            } else if (EndsSection(line)) {
                ok = WriteLine(temp, keyLine);
                state = State::Done;
            }
        } else if (state == State::Searching && IsHeaderNaming(line, section)) {
            state = State::InSection;
        }
        if (!line.empty())
            ok = ok && WriteLine(temp, line);
    }
    // A read error is not the end of the file: rewriting now would cut the file short.
    ok = ok && !std::ferror(file_);
    if (ok && state == State::Searching)
        ok = WriteLine(temp, "[" + section + "]");
    if (ok && state != State::Done)
        ok = WriteLine(temp, keyLine);
    ok = std::fflush(temp) == 0 && ok;
    ok = std::fclose(temp) == 0 && ok;
    if (!ok) {
        inifs::Remove(tempPath);
        return false;
    }

    // The source must be closed before it can be replaced; one move then puts the new
    // file in its place, so a failure leaves the old file whole.
    Close();
    const bool replaced = inifs::ReplaceWith(tempPath, path_);
    if (!replaced)
        inifs::Remove(tempPath);
    file_ = inifs::OpenShared(path_);
    return replaced && file_ != nullptr;
}

}  // namespace tw
