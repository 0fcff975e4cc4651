// Move-only owners of Win32 handles. Each releases its handle with the one call that
// matches how it was obtained; copying an owner is a compile error.
#pragma once

#include <windows.h>

#include <utility>

namespace tw {

template <typename Traits>
class THandle {
public:
    using Type = typename Traits::Type;

    THandle() = default;
    explicit THandle(Type handle) : handle_(handle) {}
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    THandle(THandle&& other) noexcept : handle_(other.Release()) {}
    THandle& operator=(THandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    ~THandle() { Reset(); }

    Type Get() const { return handle_; }
    explicit operator bool() const { return Traits::IsValid(handle_); }

    // Gives up ownership without closing.
    Type Release() { return std::exchange(handle_, Traits::Invalid()); }

    void Reset(Type handle = Traits::Invalid())
    {
        if (Traits::IsValid(handle_))
            Traits::Close(handle_);
        handle_ = handle;
    }

    // For out-parameters of Win32 calls: closes the current handle first.
    Type* Out()
    {
        Reset();
        return &handle_;
    }

private:
    Type handle_ = Traits::Invalid();
};

template <typename T, typename Closer, Closer close>
struct TNullTraits {
    using Type = T;
    static Type Invalid() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { close(h); }
};

struct KernelHandleTraits {
    using Type = HANDLE;
    static Type Invalid() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::CloseHandle(h); }
};

struct FindHandleTraits {
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Type h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::FindClose(h); }
};

inline void CloseRegKey(HKEY key) { ::RegCloseKey(key); }
inline void UnloadModule(HMODULE module) { ::FreeLibrary(module); }
inline void DestroyIconHandle(HICON icon) { ::DestroyIcon(icon); }
inline void DestroyMenuHandle(HMENU menu) { ::DestroyMenu(menu); }
inline void DeleteGdiObject(HGDIOBJ object) { ::DeleteObject(object); }
inline void DeleteMemoryDc(HDC dc) { ::DeleteDC(dc); }

using CKernelHandle = THandle<KernelHandleTraits>;  // files, processes, threads, events, mutexes
using CFindHandle = THandle<FindHandleTraits>;      // FindFirstFileA
using CRegKey = THandle<TNullTraits<HKEY, void (*)(HKEY), &CloseRegKey>>;
using CModule = THandle<TNullTraits<HMODULE, void (*)(HMODULE), &UnloadModule>>;
using CIconHandle = THandle<TNullTraits<HICON, void (*)(HICON), &DestroyIconHandle>>;
using CMenuHandle = THandle<TNullTraits<HMENU, void (*)(HMENU), &DestroyMenuHandle>>;
using CGdiObject = THandle<TNullTraits<HGDIOBJ, void (*)(HGDIOBJ), &DeleteGdiObject>>;
using CMemoryDc = THandle<TNullTraits<HDC, void (*)(HDC), &DeleteMemoryDc>>;

// Selects a GDI object into a DC for the length of a scope and restores the old one.
class CSelectObject {
public:
    CSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;
    ~CSelectObject()
    {
        if (old_)
            ::SelectObject(dc_, old_);
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// GetDC / ReleaseDC for the length of a scope.
class CWindowDc {
public:
    explicit CWindowDc(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    CWindowDc(const CWindowDc&) = delete;
    CWindowDc& operator=(const CWindowDc&) = delete;
    ~CWindowDc()
    {
        if (dc_)
            ::ReleaseDC(hwnd_, dc_);
    }
    HDC Get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

}  // namespace tw
