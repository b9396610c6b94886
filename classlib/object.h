// The common base of the class library's objects, with run-time class
// information: class names, base classes and creation by class.
#pragma once
#include <windows.h>

class CObject;
class CArchive;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    CObject* (*m_pfnCreateObject)();  // null when the class cannot be created by class
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when the class has no creation
    // function or the creation failed.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(name) (&name::kxClass##name)

#define DECLARE_DYNAMIC(name)                     \
public:                                           \
    static const CRuntimeClass kxClass##name;     \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(name) \
    DECLARE_DYNAMIC(name)       \
    static CObject* CreateObject();

#define KX_IMPLEMENT_RUNTIME_CLASS(name, base, create)                                                   \
    const CRuntimeClass name::kxClass##name = {#name, static_cast<int>(sizeof(name)), create,            \
                                               RUNTIME_CLASS(base)};                                     \
    const CRuntimeClass* name::GetRuntimeClass() const { return RUNTIME_CLASS(name); }

#define IMPLEMENT_DYNAMIC(name, base) KX_IMPLEMENT_RUNTIME_CLASS(name, base, nullptr)

#define IMPLEMENT_DYNCREATE(name, base)              \
    CObject* name::CreateObject() { return new name; } \
    KX_IMPLEMENT_RUNTIME_CLASS(name, base, &name::CreateObject)

class CObject {
public:
    static const CRuntimeClass kxClassCObject;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    // Objects of the library are not stored in archives; derived classes may.
    virtual void Serialize(CArchive& archive);

    BOOL IsKindOf(const CRuntimeClass* cls) const;

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};
