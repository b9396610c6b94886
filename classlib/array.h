// CArray: a growing array of TYPE; ARG_TYPE is how elements are passed in.
// Out of memory raises CMemoryException, an index outside the array
// CInvalidArgException.
#pragma once
#include <vector>

#include "classlib/cstring.h"
#include "classlib/exceptions.h"
#include "classlib/object.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_items.empty(); }

    // New elements are value-initialised (0 for numbers and pointers).
    void SetSize(INT_PTR size) {
        if (size < 0) AfxThrowInvalidArgException();
        kx::WithMemoryException([&] { m_items.resize(static_cast<size_t>(size)); });
    }
    void RemoveAll() { m_items.clear(); }

    const TYPE& GetAt(INT_PTR index) const { return m_items[Checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_items[Checked(index)]; }
    TYPE& ElementAt(INT_PTR index) { return m_items[Checked(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE item) { m_items[Checked(index)] = item; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return GetAt(index); }
    const TYPE* GetData() const { return m_items.data(); }
    TYPE* GetData() { return m_items.data(); }

    // Returns the new element's index.
    INT_PTR Add(ARG_TYPE item) {
        kx::WithMemoryException([&] { m_items.push_back(item); });
        return GetUpperBound();
    }
    // Beyond the end, the array first grows to index.
    void InsertAt(INT_PTR index, ARG_TYPE item, INT_PTR count = 1) {
        if (index < 0 || count < 0) AfxThrowInvalidArgException();
        kx::WithMemoryException([&] {
            const TYPE copy(item);  // item may be an element that moves
            if (static_cast<size_t>(index) > m_items.size()) m_items.resize(static_cast<size_t>(index));
            m_items.insert(m_items.begin() + index, static_cast<size_t>(count), copy);
        });
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || count < 0 || index + count > GetSize()) AfxThrowInvalidArgException();
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }

private:
    size_t Checked(INT_PTR index) const {
        if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
        return static_cast<size_t>(index);
    }

    std::vector<TYPE> m_items;
};

class CStringArray : public CArray<CString, const char*> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CPtrArray : public CArray<void*, void*> {};
class CObArray : public CArray<CObject*, CObject*> {};
