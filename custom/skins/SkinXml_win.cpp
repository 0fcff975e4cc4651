#include "custom/skins/SkinXml_win.h"

#include <windows.h>

#include <msxml2.h>

#include <utility>

namespace tw {
namespace {

// The DOM document class of the Windows XML services; mingw's libuuid lacks it.
const CLSID kDomDocumentClass = {0xF6D90F11, 0x9C73, 0x11D3, {0xB3, 0x2E, 0x00, 0xC0, 0x4F, 0x99, 0x0B, 0xB4}};

// A real skin.xml is a few kilobytes with a depth of six; these limits leave ample room.
const DWORD kLargestFile = 1024 * 1024;
const int kDeepestElement = 32;
const size_t kMostElements = 20000;

// Every attribute name the skin model reads; the tree keeps only these.
const char* const kAttributeNames[] = {
    "name",     "rect",     "point",      "mode",   "type",           "size",         "combine",
    "fontFace", "fontSize", "fontWeight", "colour", "inactiveColour", "shadowColour", "outlineColour",
    "caps",     "align",    "path",       "res",    "width",          "height",       "window",
    "target",   "author",   "link",       "email",  "description",    "version"};

template <typename T> class CComRef {
public:
    CComRef() = default;
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;
    ~CComRef() { Reset(); }
    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    T** Out()
    {
        Reset();
        return &p_;
    }
    // Takes other's reference and gives it this one's (released with other).
    void Swap(CComRef& other) { std::swap(p_, other.p_); }
    void Reset()
    {
        if (p_)
            p_->Release();
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};

TStdStr Narrow(const wchar_t* text)
{
    if (!text)
        return TStdStr();
    int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return TStdStr();
    TStdStr out(static_cast<size_t>(length - 1), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], length, nullptr, nullptr);
    return out;
}

BSTR Wide(const TStdStr& text)
{
    int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    BSTR out = ::SysAllocStringLen(nullptr, length > 0 ? static_cast<UINT>(length - 1) : 0);
    if (out && length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out, length);
    return out;
}

class CComApartment {
public:
    CComApartment() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    CComApartment(const CComApartment&) = delete;
    CComApartment& operator=(const CComApartment&) = delete;
    ~CComApartment()
    {
        if (initialised_)
            ::CoUninitialize();
    }

private:
    bool initialised_;
};

std::optional<SkinElement> ReadDocument(const TStdStr& path);

// Calls visit(child) for each element child of parent in order while it returns true;
// false when a visit said stop.
template <typename Visit> bool ForEachElement(IXMLDOMNode* parent, Visit visit)
{
    CComRef<IXMLDOMNode> child;
    parent->get_firstChild(child.Out());
    while (child.Get()) {
        DOMNodeType type = NODE_INVALID;
        child->get_nodeType(&type);
        if (type == NODE_ELEMENT && !visit(child.Get()))
            return false;
        CComRef<IXMLDOMNode> next;
        child->get_nextSibling(next.Out());
        child.Swap(next);
    }
    return true;
}

class CTreeReader {
public:
    // Fills element from node; false when the document is beyond the limits.
    bool Read(IXMLDOMNode* node, SkinElement& element, int depth)
    {
        if (depth > kDeepestElement || ++count_ > kMostElements)
            return false;
        BSTR name = nullptr;
        if (SUCCEEDED(node->get_nodeName(&name)))
            element.name = Narrow(name);
        ::SysFreeString(name);
        ReadAttributes(node, element);
        return ForEachElement(node, [&](IXMLDOMNode* child) {
            element.children.emplace_back();
            return Read(child, element.children.back(), depth + 1);
        });
    }

private:
    static void ReadAttributes(IXMLDOMNode* node, SkinElement& element)
    {
        CComRef<IXMLDOMElement> e;
        if (FAILED(node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(e.Out()))) || !e.Get())
            return;
        for (const char* name : kAttributeNames) {
            BSTR wideName = Wide(name);
            VARIANT value;
            ::VariantInit(&value);
            // A missing attribute answers S_FALSE with an empty variant.
            if (e->getAttribute(wideName, &value) == S_OK && value.vt == VT_BSTR)
                element.attributes.emplace_back(name, Narrow(value.bstrVal));
            ::VariantClear(&value);
            ::SysFreeString(wideName);
        }
    }

    size_t count_ = 0;
};

} // namespace

std::optional<SkinElement> ReadSkinXml(const TStdStr& path)
{
    // The program initialises OLE at start; a caller that has not is served all the same.
    CComApartment apartment;
    return ReadDocument(path);
}

namespace {

std::optional<SkinElement> ReadDocument(const TStdStr& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || data.nFileSizeHigh != 0 ||
        data.nFileSizeLow > kLargestFile)
        return std::nullopt;
    CComRef<IXMLDOMDocument> document;
    if (FAILED(::CoCreateInstance(kDomDocumentClass, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                  reinterpret_cast<void**>(document.Out()))) ||
        !document.Get())
        return std::nullopt;
    document->put_async(VARIANT_FALSE);
    VARIANT source;
    ::VariantInit(&source);
    source.vt = VT_BSTR;
    source.bstrVal = Wide(path);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    HRESULT hr = document->load(source, &loaded);
    ::VariantClear(&source);
    if (FAILED(hr) || loaded != VARIANT_TRUE)
        return std::nullopt;

    // The document element: the first element among the document's children.
    std::optional<SkinElement> root;
    ForEachElement(document.Get(), [&root](IXMLDOMNode* node) {
        SkinElement element;
        CTreeReader reader;
        if (reader.Read(node, element, 0))
            root = std::move(element);
        return false; // only the first
    });
    return root;
}

} // namespace

} // namespace tw
