/*
 * Keeps GDI handles in C++ objects and tells owned handles from borrowed ones by a single flag.
 * Both attach functions go through SetHandle, which drops the old handle and enters the new one in
 * the map that FromHandle searches. Letting go runs through Detach, which undoes the entry and the
 * flag together.
 */
#include "classlib/gdi/gdi_object.h"

#include "classlib/gdi/gdi_objects.h"
#include "classlib/gdi/handle_map.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

namespace {

kx::HandleMap<HGDIOBJ, CGdiObject>& Map() { return kx::HandleMapOf<HGDIOBJ, CGdiObject>(); }

// The class whose temporary stands for a handle of h's kind.
const CRuntimeClass* TemporaryClass(HGDIOBJ h) {
    switch (::GetObjectType(h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return RUNTIME_CLASS(CPen);
    case OBJ_BRUSH: return RUNTIME_CLASS(CBrush);
    case OBJ_FONT: return RUNTIME_CLASS(CFont);
    case OBJ_BITMAP: return RUNTIME_CLASS(CBitmap);
    case OBJ_REGION: return RUNTIME_CLASS(CRgn);
    // Other kinds, and handles Windows doesn't recognise, get the plain base class.
    default: return RUNTIME_CLASS(CGdiObject);
    }
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

void CGdiObject::SetHandle(HGDIOBJ h, BOOL owner) {
    // Must come first: it removes the old handle's map entry and reads the old owner flag, both
    // replaced below. Callers have already ruled out a null h.
    DeleteObject();
    m_hObject = h;
    m_bOwner = owner;
    Map().SetPermanent(h, this);
}

BOOL CGdiObject::Attach(HGDIOBJ h) {
    if (!h) return FALSE;
    SetHandle(h, TRUE);
    return TRUE;
}

BOOL CGdiObject::AttachBorrowed(HGDIOBJ h) {
    if (!h) return FALSE;
    SetHandle(h, FALSE);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h) Map().RemovePermanent(h, this);
    m_hObject = nullptr;
    m_bOwner = FALSE;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    // Read before Detach, which resets the flag; read afterwards, it would be FALSE and an owned
    // handle would leak.
    const BOOL owner = m_bOwner;
    HGDIOBJ h = Detach();
    return owner ? ::DeleteObject(h) : TRUE;
}

// Borrowed, so replacing or destroying this object never passes the stock handle to
// ::DeleteObject.
BOOL CGdiObject::CreateStockObject(int index) { return AttachBorrowed(::GetStockObject(index)); }

int CGdiObject::GetObject(int size, void* buffer) const {
    return m_hObject ? ::GetObject(m_hObject, size, buffer) : 0;
}

UINT CGdiObject::GetObjectType() const { return m_hObject ? ::GetObjectType(m_hObject) : 0; }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
    // A deleted handle's value may come back as another kind of object: its old
    // temporary is then replaced by one of the fitting class.
    return Map().FromHandle(
        h, [h](const CGdiObject& temp) { return temp.GetRuntimeClass() == TemporaryClass(h); },
        [](HGDIOBJ handle) {
            const CRuntimeClass* cls = TemporaryClass(handle);
            // CGdiObject is declared without dynamic creation, so it needs a plain new; the
            // derived classes can be made from their runtime class.
            CGdiObject* temp = cls == RUNTIME_CLASS(CGdiObject) ? new CGdiObject
                                                                : static_cast<CGdiObject*>(cls->CreateObject());
            temp->m_hObject = handle;  // borrowed: m_bOwner stays FALSE
            return temp;
        });
}

void CGdiObject::DeleteTempMap() { Map().DeleteTemporaries(); }

size_t CGdiObject::TempMapCount() { return Map().TemporaryCount(); }
