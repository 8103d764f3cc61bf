// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window's MSAA objects (TForm1Accessible, TAnnouncement) share: a reference count that deletes the
// object at the last Release(), IUnknown answering for IAccessible and IDispatch, and an IDispatch without a
// type library, since readers call IAccessible directly.

#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

#include <string>

class TAccessibleObject : public IAccessible {
public:
    TAccessibleObject(const TAccessibleObject&) = delete;
    TAccessibleObject& operator=(const TAccessibleObject&) = delete;

    // EVENT_OBJECT_LIVEREGIONCHANGED, Windows 8 and later, which the headers for Windows 7 leave out.
    static constexpr DWORD LiveRegionChanged = 0x8019;

    // IUnknown. Every COM method is STDMETHODCALLTYPE, as the interfaces declare it: stdcall on 32-bit
    // Windows, where an override without it does not compile.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

protected:
    TAccessibleObject() = default;
    // A text for a reader in a BSTR that it frees: S_FALSE and none for an empty one.
    static HRESULT ReaderText(const std::wstring& text, BSTR* out);
    // Only Release() deletes, through this.
    virtual ~TAccessibleObject() = default;

private:
    LONG references_ = 1;
};
