// Run-time classes: names, sizes, the base chain, IsKindOf and creation by class.
#include <gtest/gtest.h>

#include "classlib/exceptions.h"
#include "classlib/file_exception.h"
#include "classlib/object.h"
#include "classlib/stdio_file.h"
#include "classlib/winapp.h"

namespace {

// Checks the run-time class records: the chain from a class to its bases, the query on an object,
// and the making of an object from its class alone. The small classes cover the cases: no
// creation, creation, a constructor that throws, and no record of its own. The macros work in
// pairs, DECLARE in the class body and IMPLEMENT at file scope, where the second argument names
// the base that the chain follows.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
public:
    int m_nCorners = 0;
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
protected:
    // Creation by class can still reach this protected constructor, because the code that
    // DECLARE_DYNCREATE brings in has the class's own access.
    CSquare() { m_nCorners = 4; }  // only creation by class makes one
public:
    double m_side = 1.5;
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

class CTriangle : public CShape {
    DECLARE_DYNCREATE(CTriangle)
public:
    CTriangle() { m_nCorners = 3; }
};
IMPLEMENT_DYNCREATE(CTriangle, CShape)

int g_brokenConstructions = 0;

// Its constructor counts before it throws, so a test can tell a construction that failed from one
// that was never tried.
class CBroken : public CObject {
    DECLARE_DYNCREATE(CBroken)
public:
    CBroken() {
        ++g_brokenConstructions;
        AfxThrowMemoryException();
    }
};
IMPLEMENT_DYNCREATE(CBroken, CObject)

// A class without run-time class of its own answers its base's.
class CPlain : public CShape {};

TEST(RuntimeClass, NamesSizesAndBases) {
    const CRuntimeClass* square = RUNTIME_CLASS(CSquare);
    EXPECT_STREQ(square->m_lpszClassName, "CSquare");
    EXPECT_EQ(square->m_nObjectSize, static_cast<int>(sizeof(CSquare)));
    EXPECT_EQ(square->m_pBaseClass, RUNTIME_CLASS(CShape));
    EXPECT_EQ(RUNTIME_CLASS(CShape)->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
    EXPECT_STREQ(RUNTIME_CLASS(CObject)->m_lpszClassName, "CObject");
    EXPECT_TRUE(square->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(square));
    // Null matches nothing, although the chain itself ends in a null base at CObject.
    EXPECT_FALSE(square->IsDerivedFrom(nullptr));
}

TEST(RuntimeClass, IsKindOfFollowsTheObjectsClass) {
    CTriangle triangle;
    // The questions go through a CObject reference, so the answers have to come from the object's
    // virtual function and not from the static type.
    const CObject& object = triangle;
    EXPECT_EQ(object.GetRuntimeClass(), RUNTIME_CLASS(CTriangle));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CTriangle)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CSquare)));
    CPlain plain;
    EXPECT_EQ(plain.GetRuntimeClass(), RUNTIME_CLASS(CShape));
    // The library's own classes.
    CStdioFile file;
    EXPECT_TRUE(file.IsKindOf(RUNTIME_CLASS(CFile)));
    EXPECT_FALSE(file.IsKindOf(RUNTIME_CLASS(CException)));
    CFileException error;
    EXPECT_TRUE(error.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_FALSE(error.IsKindOf(RUNTIME_CLASS(CMemoryException)));
    EXPECT_STREQ(RUNTIME_CLASS(CWinApp)->m_lpszClassName, "CWinApp");
}

TEST(RuntimeClass, CreationByClass) {
    CObject* made = RUNTIME_CLASS(CSquare)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CSquare));
    auto* square = static_cast<CSquare*>(made);
    // The corners are set in the constructor's body and the side by a member initializer; together
    // they show that a whole object was constructed, not just memory of its size.
    EXPECT_EQ(square->m_nCorners, 4);
    EXPECT_EQ(square->m_side, 1.5);
    delete made;  // through the virtual destructor
    // CShape is declared with DECLARE_DYNAMIC, which gives it a name and a base but no way of
    // creation, so the call answers null without throwing.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
}

TEST(RuntimeClass, FailedCreationGivesNull) {
    // The memory exception does not leave CreateObject; the caller sees only null. The count of 1
    // shows that the constructor ran and was not tried again.
    EXPECT_EQ(RUNTIME_CLASS(CBroken)->CreateObject(), nullptr);
    EXPECT_EQ(g_brokenConstructions, 1);
}

}  // namespace
