// SPDX-License-Identifier: GPL-3.0-or-later
// Reads back the program's Windows resources, linked into this program from the same resource scripts: the
// icon MAINICON as the desktop loads it and as it is stored, the manifest, parsed by Windows' own XML parser,
// and the version information as a file's Properties read it from the file.

#include "Check.h"
#include "Win32Handles.h"

#include <windows.h>

#include <msxml2.h>
#include <wrl/client.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// MinGW's msxml2.h declares this interface's id, but no MinGW library defines it.
__CRT_UUID_DECL(IXMLDOMDocument2, 0x2933bf95, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)

namespace {

using Microsoft::WRL::ComPtr;

class TBstr {
public:
    explicit TBstr(const wchar_t* text) : value_(SysAllocString(text)) {}
    ~TBstr() { SysFreeString(value_); }
    TBstr(const TBstr&) = delete;
    TBstr& operator=(const TBstr&) = delete;
    operator BSTR() const { return value_; }

private:
    BSTR value_;
};

struct TVariant {
    TVariant() { VariantInit(&Value); }
    ~TVariant() { VariantClear(&Value); }
    TVariant(const TVariant&) = delete;
    TVariant& operator=(const TVariant&) = delete;
    VARIANT Value;
};

std::string Narrow(const wchar_t* text) {
    std::string narrow(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), int(narrow.size()), nullptr, nullptr);
    narrow.pop_back();
    return narrow;
}

#pragma pack(push, 2)
// The layout of an RT_GROUP_ICON resource: a directory of the icon's images, each an RT_ICON resource.
struct TIconDirEntry {
    BYTE Width, Height, ColorCount, Reserved;
    WORD Planes, BitCount;
    DWORD BytesInRes;
    WORD Id;
};
struct TIconDir {
    WORD Reserved, Type, Count;
    TIconDirEntry Entries[1];
};
#pragma pack(pop)

std::pair<const void*, DWORD> Resource(LPCSTR name, LPCSTR type) {
    HRSRC found = FindResourceA(nullptr, name, type);
    if (!found)
        return {nullptr, 0};
    return {LockResource(LoadResource(nullptr, found)), SizeofResource(nullptr, found)};
}

void CheckLoadedIcon() {
    const TIcon icon(
        static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON, 0, 0, 0)));
    Check(icon != nullptr, "LoadImage finds MAINICON");
    if (!icon)
        return;
    ICONINFO info{};
    Check(GetIconInfo(icon.get(), &info) && info.fIcon, "GetIconInfo reads it as an icon");
    const TGdiObject colourBitmap(info.hbmColor), maskBitmap(info.hbmMask);
    BITMAP colour{}, mask{};
    Check(colourBitmap && GetObjectA(colourBitmap.get(), sizeof colour, &colour), "it has a colour bitmap");
    Check(colour.bmWidth == 32 && colour.bmHeight == 32, "its colour bitmap is 32 x 32");
    // Beside a colour bitmap the mask is the 1-bit AND bitmap alone, as large as the icon.
    Check(maskBitmap && GetObjectA(maskBitmap.get(), sizeof mask, &mask), "it has a mask");
    Check(mask.bmWidth == 32 && mask.bmHeight == 32 && mask.bmBitsPixel == 1, "its mask is 32 x 32 in 1 bit");
}

// The loaded colour bitmap takes the screen's depth; the stored image says what the icon itself holds.
void CheckStoredIcon() {
    const auto [group, groupSize] = Resource("MAINICON", RT_GROUP_ICON);
    const auto* dir = static_cast<const TIconDir*>(group);
    const bool oneImage = dir && groupSize >= sizeof(TIconDir) && dir->Type == 1 && dir->Count == 1;
    Check(oneImage, "MAINICON holds one image");
    if (!oneImage)
        return;
    const TIconDirEntry& entry = dir->Entries[0];
    Check(entry.Width == 32 && entry.Height == 32 && entry.ColorCount == 16 && entry.BitCount == 4,
          "the directory lists it as 32 x 32 in 16 colours, 4 bits per pixel");

    const auto [image, imageSize] = Resource(MAKEINTRESOURCEA(entry.Id), RT_ICON);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(image);
    Check(header && imageSize >= sizeof(BITMAPINFOHEADER), "the image is stored as a DIB");
    if (!header || imageSize < sizeof(BITMAPINFOHEADER))
        return;
    // An icon's DIB is twice as high as the icon: the XOR (colour) rows, then the AND (mask) rows.
    Check(header->biWidth == 32 && header->biHeight == 64 && header->biPlanes == 1 &&
              header->biBitCount == 4 && header->biCompression == BI_RGB,
          "its header says 32 x 32 (doubled for the mask), 4 bits per pixel, uncompressed");
    constexpr DWORD palette = 16 * sizeof(RGBQUAD), colourRows = 32 * 16, maskRows = 32 * 4;
    Check(imageSize == sizeof(BITMAPINFOHEADER) + palette + colourRows + maskRows,
          "it holds a 16-colour palette, the 4-bit colour rows and the 1-bit mask rows");
}

struct TExpectedAttribute {
    const wchar_t* Name;
    const wchar_t* Value;
};

void CheckIdentity(IXMLDOMDocument2* document, const wchar_t* path,
                   std::initializer_list<TExpectedAttribute> expected) {
    ComPtr<IXMLDOMNode> node;
    ComPtr<IXMLDOMElement> element;
    const bool found = document->selectSingleNode(TBstr(path), &node) == S_OK && node &&
                       SUCCEEDED(node->QueryInterface(IID_IXMLDOMElement, &element));
    Check(found, "the manifest has " + Narrow(path));
    if (!found)
        return;
    for (const TExpectedAttribute& attribute : expected) {
        TVariant value;
        const bool present = element->getAttribute(TBstr(attribute.Name), &value.Value) == S_OK;
        Check(present && value.Value.vt == VT_BSTR && std::wcscmp(value.Value.bstrVal, attribute.Value) == 0,
              Narrow(path) + " @" + Narrow(attribute.Name) + " is \"" + Narrow(attribute.Value) + '"');
    }
}

void SetProperty(IXMLDOMDocument2* document, const wchar_t* name, const wchar_t* value) {
    TVariant text;
    text.Value.vt = VT_BSTR;
    text.Value.bstrVal = SysAllocString(value);
    document->setProperty(TBstr(name), text.Value);
}

void CheckManifest() {
    const auto [bytes, size] = Resource(MAKEINTRESOURCEA(1), RT_MANIFEST);
    Check(bytes && size > 0, "the manifest resource 1 exists");
    if (!bytes)
        return;

    ComPtr<IXMLDOMDocument2> document;
    CLSID parser{};
    Check(SUCCEEDED(CLSIDFromProgID(L"Msxml2.DOMDocument.6.0", &parser)) &&
              SUCCEEDED(CoCreateInstance(parser, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&document))),
          "MSXML 6 is there");
    if (!document)
        return;
    document->put_async(VARIANT_FALSE);
    // The resource's bytes as they are, so that the parser itself reads the UTF-8 declaration.
    TVariant source;
    source.Value.vt = VT_ARRAY | VT_UI1;
    source.Value.parray = SafeArrayCreateVector(VT_UI1, 0, size);
    void* data = nullptr;
    SafeArrayAccessData(source.Value.parray, &data);
    std::memcpy(data, bytes, size);
    SafeArrayUnaccessData(source.Value.parray);
    VARIANT_BOOL parsed = VARIANT_FALSE;
    Check(document->load(source.Value, &parsed) == S_OK && parsed == VARIANT_TRUE,
          "the manifest parses as XML");
    if (parsed != VARIANT_TRUE)
        return;

    SetProperty(document.Get(), L"SelectionLanguage", L"XPath");
    SetProperty(document.Get(), L"SelectionNamespaces",
                L"xmlns:asm='urn:schemas-microsoft-com:asm.v1' "
                L"xmlns:compat='urn:schemas-microsoft-com:compatibility.v1'");
    CheckIdentity(document.Get(), L"/asm:assembly/asm:assemblyIdentity",
                  {{L"type", L"win32"}, {L"version", L"1.0.0.0"}, {L"processorArchitecture", L"*"}});
    CheckIdentity(document.Get(), L"/asm:assembly/asm:dependency/asm:dependentAssembly/asm:assemblyIdentity",
                  {{L"type", L"win32"},
                   {L"name", L"Microsoft.Windows.Common-Controls"},
                   {L"version", L"6.0.0.0"},
                   {L"processorArchitecture", L"*"},
                   {L"publicKeyToken", L"6595b64144ccf1df"},
                   {L"language", L"*"}});
    // Without these Windows runs the program in Windows Vista's compatibility mode; the ids are Microsoft's.
    for (const wchar_t* os : {L"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
                              L"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // Windows 8
                              L"{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // Windows 8.1
                              L"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) // Windows 10 and 11
        CheckIdentity(document.Get(),
                      (L"/asm:assembly/compat:compatibility/compat:application/compat:supportedOS[@Id='" +
                       std::wstring(os) + L"']")
                          .c_str(),
                      {});
    // The program scales itself, so it says so: per-monitor v2 with per-monitor as the fallback where Windows
    // 10 reads dpiAwareness, and dpiAware for Windows 7 to 8.1, each in its own namespace.
    SetProperty(document.Get(), L"SelectionNamespaces",
                L"xmlns:asm='urn:schemas-microsoft-com:asm.v1' xmlns:asm3='urn:schemas-microsoft-com:asm.v3' "
                L"xmlns:ws5='http://schemas.microsoft.com/SMI/2005/WindowsSettings' "
                L"xmlns:ws16='http://schemas.microsoft.com/SMI/2016/WindowsSettings'");
    const struct {
        const wchar_t* Path;
        const wchar_t* Value;
    } awareness[] = {
        {L"/asm:assembly/asm3:application/asm3:windowsSettings/ws16:dpiAwareness",
         L"PerMonitorV2, PerMonitor"},
        {L"/asm:assembly/asm3:application/asm3:windowsSettings/ws5:dpiAware", L"true/pm"},
    };
    for (const auto& [path, value] : awareness) {
        ComPtr<IXMLDOMNode> node;
        BSTR text = nullptr;
        const bool found = document->selectSingleNode(TBstr(path), &node) == S_OK && node &&
                           SUCCEEDED(node->get_text(&text)) && text;
        Check(found && std::wcscmp(text, value) == 0,
              "the manifest's " + Narrow(path) + " is " + Narrow(value));
        SysFreeString(text);
    }
}

struct TVersionString {
    const wchar_t* Block; // language and code page, as VarFileInfo\Translation lists them
    const wchar_t* Name;
    const wchar_t* Value;
};

constexpr const wchar_t* Version = L"" TAVROLIN_VERSION;
const TVersionString VersionStrings[] = {
    {L"041904B0", L"CompanyName", L"Тавролин maintainers"},
    {L"041904B0", L"FileDescription", L"Тренажёр умножения десятичных дробей"},
    {L"041904B0", L"FileVersion", Version},
    {L"041904B0", L"LegalCopyright", L"© 2026 Тавролин maintainers. Лицензия: GPL-3.0-or-later"},
    {L"041904B0", L"OriginalFilename", L"tavrolin.exe"},
    {L"041904B0", L"ProductName", L"Тавролин"},
    {L"041904B0", L"ProductVersion", Version},
    {L"040904B0", L"CompanyName", L"Тавролин maintainers"},
    {L"040904B0", L"FileDescription", L"Drill in multiplying decimal fractions"},
    {L"040904B0", L"FileVersion", Version},
    {L"040904B0", L"LegalCopyright", L"© 2026 Тавролин maintainers. Licence: GPL-3.0-or-later"},
    {L"040904B0", L"OriginalFilename", L"tavrolin.exe"},
    {L"040904B0", L"ProductName", L"Тавролин"},
    {L"040904B0", L"ProductVersion", Version},
};

void CheckVersionInfo() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    Check(length > 0 && length < MAX_PATH, "GetModuleFileName names this program's file");
    DWORD handle = 0;
    std::vector<BYTE> info(GetFileVersionInfoSizeW(path, &handle));
    const bool read = !info.empty() && GetFileVersionInfoW(path, 0, DWORD(info.size()), info.data());
    Check(read, "GetFileVersionInfo reads the file's version information");
    if (!read)
        return;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    const bool hasFixed = VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size) &&
                          size >= sizeof *fixed && fixed->dwSignature == VS_FFI_SIGNATURE;
    Check(hasFixed, "it has the fixed part");
    if (hasFixed) {
        const DWORD high = MAKELONG(TAVROLIN_VERSION_MINOR, TAVROLIN_VERSION_MAJOR);
        const DWORD low = MAKELONG(0, TAVROLIN_VERSION_PATCH);
        Check(fixed->dwFileVersionMS == high && fixed->dwFileVersionLS == low,
              "the file version is " TAVROLIN_VERSION ".0");
        Check(fixed->dwProductVersionMS == high && fixed->dwProductVersionLS == low,
              "the product version is " TAVROLIN_VERSION ".0");
        Check(fixed->dwFileOS == VOS_NT_WINDOWS32 && fixed->dwFileType == VFT_APP && fixed->dwFileFlags == 0,
              "it describes a released application for 32- and 64-bit Windows NT");
    }

    // Russian first: a Russian desktop shows that, any other the English one.
    WORD* translations = nullptr;
    Check(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                         &size) &&
              size == 4 * sizeof(WORD) && translations[0] == 0x0419 && translations[1] == 1200 &&
              translations[2] == 0x0409 && translations[3] == 1200,
          "the translations are Russian and English, both UTF-16");

    for (const TVersionString& expected : VersionStrings) {
        const std::wstring query =
            std::wstring(L"\\StringFileInfo\\") + expected.Block + L"\\" + expected.Name;
        wchar_t* value = nullptr;
        const bool found =
            VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &size) && size > 0 &&
            std::wcscmp(value, expected.Value) == 0;
        Check(found, Narrow(query.c_str()) + " is \"" + Narrow(expected.Value) + '"');
    }
}

} // namespace

int main() {
    CheckLoadedIcon();
    CheckStoredIcon();
    {
        const TComApartment apartment;
        CheckManifest();
    }
    CheckVersionInfo();
    if (failures == 0)
        std::puts("MAINICON, the manifest and the version information read back as the program carries them");
    return failures == 0 ? 0 : 1;
}
