/*
 * Downloads one web address to a file through WinINet, within the limits in SDownloadLimits.
 * DownloadFile clears the target path, runs a CDownload, and on failure deletes what was written
 * and hands back the reason. CDownload::Run follows redirects itself so they can be counted.
 * Before each request it checks for cancellation through the progress object and for the total
 * time limit. Open makes and sends each request with every wait bounded by the no-progress time.
 * Receive copies the body in pieces, checking the same stops and the size limit between pieces.
 */
#include "custom/update/Download_win.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <string>

#include "custom/update/UpdateInfo.h"
#include "shell/ProductIdentity.h"

namespace tw {
namespace {

// Owns one WinINet handle and closes it when destroyed or when Reset replaces it; it cannot be
// copied.
class CInternetHandle {
public:
    explicit CInternetHandle(HINTERNET handle = nullptr) : handle_(handle) {}
    ~CInternetHandle()
    {
        if (handle_)
            ::InternetCloseHandle(handle_);
    }
    CInternetHandle(const CInternetHandle&) = delete;
    CInternetHandle& operator=(const CInternetHandle&) = delete;
    void Reset(HINTERNET handle)
    {
        if (handle_)
            ::InternetCloseHandle(handle_);
        handle_ = handle;
    }
    HINTERNET Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HINTERNET handle_;
};

// One download: its limits, its clock and how it reports.
class CDownload {
public:
    // The clock starts here, so the total time limit covers the whole download, redirects
    // included.
    CDownload(const SDownloadLimits& limits, IDownloadProgress* progress)
        : limits_(limits), progress_(progress), start_(::GetTickCount())
    {
    }

    // Empty on success, otherwise why the file did not come.
    TStdStr Run(const TStdStr& address, const TStdStr& path)
    {
        // The session uses the system's configured proxy settings and is closed when Run returns.
        CInternetHandle session(::InternetOpenA(product::kName, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
        if (!session)
            return ConnectionError(::GetLastError());
        TStdStr current = address;
        // Example with maxRedirects 2: redirects met at counts 0 and 1 are followed, and a third,
        // at count 2, ends the download.
        for (int redirects = 0;; ++redirects) {
            if (const TStdStr stop = StopReason(); !stop.empty())
                return stop;
            if (!update::IsWebAddress(current))
                return "not a web address: " + current;
            // Declared inside the loop, both handles of one hop are closed before the next hop
            // opens; request, declared second, is closed first.
            CInternetHandle connection, request;
            if (TStdStr why = Open(session.Get(), current, connection, request); !why.empty())
                return why;
            const std::uint64_t status = NumberOf(request.Get(), HTTP_QUERY_STATUS_CODE);
            if (status == 0)
                return "no HTTP answer from " + current;
            // Only these codes are followed as redirects; any other code except 200 ends the
            // download, with the code in the message.
            if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
                // A loop of redirects would otherwise go on for good.
                if (redirects >= limits_.maxRedirects)
                    return "more than " + std::to_string(limits_.maxRedirects) + " redirects";
                current = Location(request.Get(), current);
                if (current.empty())
                    return "a redirect without an address";
                continue;
            }
            if (status != 200)
                return "the server answered " + std::to_string(status);
            return Receive(request.Get(), current, path);
        }
    }

private:
    TStdStr StopReason() const
    {
        if (progress_ && progress_->ShouldCancel())
            return "cancelled";
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps around.
        if (::GetTickCount() - start_ > limits_.totalMs)
            return "no complete answer within " + std::to_string(limits_.totalMs / 1000) + " s";
        return TStdStr();
    }

    // A timeout is reported with the no-progress limit. For any other error, a cancellation or a
    // spent total time is reported when one applies, else the raw error code.
    TStdStr ConnectionError(DWORD error) const
    {
        if (error == ERROR_INTERNET_TIMEOUT)
            return "no answer within " + std::to_string(limits_.noProgressMs / 1000) + " s";
        if (const TStdStr stop = StopReason(); !stop.empty())
            return stop;
        return "the connection failed with error " + std::to_string(error);
    }

    // Connects and sends the request; the server's status is read by the caller. Every wait
    // on the way is bounded by the no-progress limit.
    TStdStr Open(HINTERNET session, const TStdStr& address, CInternetHandle& connection,
                 CInternetHandle& request) const
    {
        char host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {};
        // The path and the extra part after it each get half of this buffer.
        char object[INTERNET_MAX_PATH_LENGTH + INTERNET_MAX_PATH_LENGTH] = {};
        URL_COMPONENTSA parts = {};
        parts.dwStructSize = sizeof(parts);
        parts.lpszHostName = host;
        parts.dwHostNameLength = sizeof(host);
        parts.lpszUrlPath = object;
        parts.dwUrlPathLength = sizeof(object) / 2;
        parts.lpszExtraInfo = object + sizeof(object) / 2;
        parts.dwExtraInfoLength = sizeof(object) / 2;
        // Addresses longer than the WinINet maximum are refused before cracking.
        if (address.size() > INTERNET_MAX_URL_LENGTH || !::InternetCrackUrlA(address.c_str(), 0, 0, &parts))
            return "not a web address: " + address;
        // Cracking sets each length to that part's length, so target is the path followed by the
        // rest; an empty target is sent as "/".
        const TStdStr target = TStdStr(parts.lpszUrlPath, parts.dwUrlPathLength) +
                               TStdStr(parts.lpszExtraInfo, parts.dwExtraInfoLength);
        const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
        DWORD timeout = limits_.noProgressMs;
        // The no-progress limit is set on the session here and on the request below, so
        // connecting, sending and receiving each wait at most that long.
        for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                             INTERNET_OPTION_RECEIVE_TIMEOUT})
            ::InternetSetOptionA(session, option, &timeout, sizeof(timeout));
        connection.Reset(
            ::InternetConnectA(session, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
        if (!connection)
            return ConnectionError(::GetLastError());
        // Always the file on the server now, never a copy kept from an earlier check; and
        // redirects are followed here, where they can be counted.
        DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                      INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
        if (secure)
            flags |= INTERNET_FLAG_SECURE;
        // The request lives as long as its connection's handle: closing that closes it too.
        request.Reset(::HttpOpenRequestA(connection.Get(), "GET", target.empty() ? "/" : target.c_str(), nullptr,
                                         nullptr, nullptr, flags, 0));
        if (!request)
            return ConnectionError(::GetLastError());
        for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                             INTERNET_OPTION_RECEIVE_TIMEOUT})
            ::InternetSetOptionA(request.Get(), option, &timeout, sizeof(timeout));
        if (!::HttpSendRequestA(request.Get(), nullptr, 0, nullptr, 0))
            return ConnectionError(::GetLastError());
        return TStdStr();
    }

    // A header's value as a number; 0 when it is missing or not a number.
    static std::uint64_t NumberOf(HINTERNET request, DWORD header)
    {
        // One byte is held back so the text stays zero-terminated.
        char text[32] = {};
        DWORD size = sizeof(text) - 1;
        if (!::HttpQueryInfoA(request, header, text, &size, nullptr))
            return 0;
        std::uint64_t value = 0;
        // Only leading digits count: "200" gives 200 and "abc" gives 0. Digits stop being taken
        // once the value reaches 2^40, which keeps the arithmetic far from overflow.
        for (const char* c = text; *c >= '0' && *c <= '9' && value < (std::uint64_t{1} << 40); ++c)
            value = value * 10 + static_cast<unsigned>(*c - '0');
        return value;
    }

    static TStdStr Location(HINTERNET request, const TStdStr& base)
    {
        char location[INTERNET_MAX_URL_LENGTH + 1] = {};
        DWORD size = sizeof(location) - 1;
        // A missing or empty location gives an empty address, which Run reports as a redirect
        // without an address.
        if (!::HttpQueryInfoA(request, HTTP_QUERY_LOCATION, location, &size, nullptr) || size == 0)
            return TStdStr();
        // A location may be relative to the address that answered.
        char combined[INTERNET_MAX_URL_LENGTH + 1] = {};
        DWORD length = sizeof(combined) - 1;
        // The location is resolved against the address that answered, and left unencoded.
        if (!::InternetCombineUrlA(base.c_str(), location, combined, &length, ICU_NO_ENCODE))
            return TStdStr();
        return TStdStr(combined, length);
    }

    TStdStr Receive(HINTERNET request, const TStdStr& address, const TStdStr& path) const
    {
        // A missing Content-Length reads as 0, and then only the running count below guards the
        // size; Progress receives total as it is.
        const std::uint64_t total = NumberOf(request, HTTP_QUERY_CONTENT_LENGTH);
        const TStdStr tooLarge = "the file is larger than " + std::to_string(limits_.maxBytes) + " bytes";
        if (total > limits_.maxBytes)
            return tooLarge;
        // Opened without sharing and emptied; DownloadFile deletes it again whenever a reason is
        // returned.
        HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return "cannot write " + path;
        TStdStr why;
        std::uint64_t done = 0;
        char buffer[8192];
        for (;;) {
            if (why = StopReason(); !why.empty())
                break;
            // Only what has arrived: a full buffer would wait for a slow server without a word
            // of progress, and without a look at the clock.
            DWORD available = 0;
            if (!::InternetQueryDataAvailable(request, &available, 0, 0)) {
                why = ConnectionError(::GetLastError());
                break;
            }
            DWORD got = 0;
            // When nothing is reported yet, one byte is asked for, so the read waits for the next
            // data or the end; otherwise at most one buffer of what has already arrived is read.
            const DWORD wanted = available == 0 ? 1 : std::min<DWORD>(available, sizeof(buffer));
            if (!::InternetReadFile(request, buffer, wanted, &got)) {
                why = ConnectionError(::GetLastError());
                break;
            }
            // A successful read of nothing marks the end of the body.
            if (got == 0)
                break;
            done += got;
            DWORD written = 0;
            // The count is checked before writing, so bytes past the limit never reach the file.
            if (done > limits_.maxBytes) {
                why = tooLarge;
                break;
            }
            if (!::WriteFile(file, buffer, got, &written, nullptr) || written != got) {
                why = "cannot write " + path;
                break;
            }
            if (progress_)
                progress_->Progress(address, done, total);
        }
        ::CloseHandle(file);
        // Empty when the body ended normally.
        return why;
    }

    const SDownloadLimits& limits_;
    IDownloadProgress* progress_;
    const DWORD start_;
};

}  // namespace

bool DownloadFile(const TStdStr& address, const TStdStr& path, const SDownloadLimits& limits,
                  IDownloadProgress* progress, TStdStr* failure)
{
    ::DeleteFileA(path.c_str());
    // The path is deleted before the run and again after a failure, so a partly written file is
    // not left to look complete.
    const TStdStr why = CDownload(limits, progress).Run(address, path);
    if (why.empty())
        return true;
    ::DeleteFileA(path.c_str());
    // The reason is written only on failure, and only when the caller gave a place for it.
    if (failure)
        *failure = why;
    return false;
}

}  // namespace tw
