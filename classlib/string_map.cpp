/*
 * Each call makes a CString of the key to search an ordered map; Lookup leaves value untouched
 * when the key is missing.
 */
#include "classlib/string_map.h"

#include "classlib/exceptions.h"

BOOL CMapStringToPtr::Lookup(const char* key, void*& value) const {
    const auto it = m_map.find(CString(key));
    if (it == m_map.end()) return FALSE;
    value = it->second;
    return TRUE;
}

void CMapStringToPtr::SetAt(const char* key, void* value) {
    kx::WithMemoryException([&] { m_map[CString(key)] = value; });
}

BOOL CMapStringToPtr::RemoveKey(const char* key) { return m_map.erase(CString(key)) > 0; }
