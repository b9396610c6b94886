// CMapStringToPtr: pointers by case-sensitive text key. The map keeps copies
// of the keys; it does not own the objects pointed to.
#pragma once
#include <map>

#include "classlib/cstring.h"
#include "classlib/object.h"

class CMapStringToPtr : public CObject {
public:
    CMapStringToPtr() = default;

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_map.size()); }
    BOOL IsEmpty() const { return m_map.empty(); }
    BOOL Lookup(const char* key, void*& value) const;
    void SetAt(const char* key, void* value);
    BOOL RemoveKey(const char* key);
    void RemoveAll() { m_map.clear(); }

private:
    std::map<CString, void*> m_map;
};
