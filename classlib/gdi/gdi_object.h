// CGdiObject: a GDI pen, brush, font, bitmap or region held by its handle. The
// object deletes a handle it made or was given with Attach; a stock object or a
// temporary object from FromHandle only borrows its handle.
#pragma once
#include <windows.h>

#include "classlib/object.h"

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    ~CGdiObject() override;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // Takes ownership of h; a handle held before is deleted first (when owned).
    BOOL Attach(HGDIOBJ h);
    // Gives the handle up without deleting it.
    HGDIOBJ Detach();
    // Deletes an owned handle (a borrowed one is only let go); FALSE without a handle.
    BOOL DeleteObject();
    // Holds the stock object index without owning it.
    BOOL CreateStockObject(int index);

    int GetObject(int size, void* buffer) const;
    UINT GetObjectType() const;
    BOOL IsOwner() const { return m_hObject && m_bOwner; }

    // The object that stands for h: the one holding it, else a temporary of the
    // class that fits the handle's kind. Temporaries live until DeleteTempMap.
    static CGdiObject* FromHandle(HGDIOBJ h);
    static void DeleteTempMap();
    static size_t TempMapCount();

    // Used by the handle map: lets go of a temporary's handle.
    void ReleaseTemporary() { m_hObject = nullptr; }

protected:
    BOOL AttachBorrowed(HGDIOBJ h);

private:
    void SetHandle(HGDIOBJ h, BOOL owner);
    BOOL m_bOwner = FALSE;
};
