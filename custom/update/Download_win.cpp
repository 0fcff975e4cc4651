#include "custom/update/Download_win.h"

#include <windows.h>
#include <urlmon.h>
#include <wininet.h>

#include <cstdio>
#include <string>

#include "custom/update/UpdateInfo.h"

namespace tw {
namespace {

TStdStr Narrow(LPCWSTR text)
{
    if (!text)
        return TStdStr();
    int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return TStdStr();
    TStdStr narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], length, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(length) - 1);
    return narrow;
}

// The status callback the download service reports to; it lives on the caller's stack
// for the one call, so reference counting is only formal.
class CBindCallback : public IBindStatusCallback {
public:
    CBindCallback(IDownloadProgress* progress, std::uint64_t maxBytes) : progress_(progress), maxBytes_(maxBytes) {}

    bool TooLarge() const { return tooLarge_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (riid == IID_IUnknown || riid == IID_IBindStatusCallback) {
            *object = static_cast<IBindStatusCallback*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnProgress(ULONG done, ULONG total, ULONG, LPCWSTR status) override
    {
        if (done > maxBytes_ || total > maxBytes_) {
            tooLarge_ = true;
            return E_ABORT;
        }
        if (!progress_)
            return S_OK;
        if (progress_->ShouldCancel())
            return E_ABORT;
        progress_->Progress(Narrow(status), update::ProgressText(done, total), update::ProgressPercent(done, total));
        return progress_->ShouldCancel() ? E_ABORT : S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD* flags, BINDINFO* info) override
    {
        // Always the file on the server now, never a copy kept from an earlier check.
        *flags = BINDF_GETNEWESTVERSION | BINDF_NOWRITECACHE | BINDF_PRAGMA_NO_CACHE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

private:
    IDownloadProgress* progress_;
    std::uint64_t maxBytes_;
    bool tooLarge_ = false;
};

TStdStr HexCode(std::uint32_t code)
{
    char text[16] = {};
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(code));
    return text;
}

std::uint64_t FileSize(const TStdStr& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

bool DownloadFile(const TStdStr& address, const TStdStr& path, std::uint64_t maxBytes, IDownloadProgress* progress,
                  TStdStr* failure)
{
    ::DeleteFileA(path.c_str());
    ::DeleteUrlCacheEntryA(address.c_str());
    CBindCallback callback(progress, maxBytes);
    HRESULT result = ::URLDownloadToFileA(nullptr, address.c_str(), path.c_str(), 0, &callback);
    TStdStr why;
    if (progress && progress->ShouldCancel())
        why = "cancelled";
    else if (callback.TooLarge() || (SUCCEEDED(result) && FileSize(path) > maxBytes))
        why = "the file is larger than " + std::to_string(maxBytes) + " bytes";
    else if (FAILED(result))
        why = "the download service failed with error " + HexCode(static_cast<std::uint32_t>(result));
    else if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        why = "no file arrived";
    if (why.empty())
        return true;
    ::DeleteFileA(path.c_str());
    if (failure)
        *failure = why;
    return false;
}

}  // namespace tw
