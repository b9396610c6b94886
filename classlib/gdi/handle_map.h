// Which class-library object stands for a platform handle. Objects that hold a
// handle register it (permanent); for any other handle a temporary object is
// made on demand, owned by the map, which never deletes the handle itself.
// One thread uses the library's windows and drawing, so the map has no lock.
#pragma once
#include <memory>
#include <unordered_map>

namespace kx {

template <class Handle, class Object>
class HandleMap {
public:
    HandleMap() = default;
    ~HandleMap() { DeleteTemporaries(); }
    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;

    void SetPermanent(Handle h, Object* obj) { m_permanent[h] = obj; }
    void RemovePermanent(Handle h, const Object* obj) {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == obj) m_permanent.erase(it);
    }
    Object* LookupPermanent(Handle h) const {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    // The permanent object of h, else its temporary. fits(obj) tells whether an
    // existing temporary still suits the handle (a deleted handle's value may come
    // back as another kind of object); make(h) builds a new one that does not own h.
    template <class Fits, class Make>
    Object* FromHandle(Handle h, Fits fits, Make make) {
        if (!h) return nullptr;
        if (Object* obj = LookupPermanent(h)) return obj;
        auto it = m_temporary.find(h);
        if (it != m_temporary.end() && fits(*it->second)) return it->second.get();
        std::unique_ptr<Object> temp(make(h));
        Object* result = temp.get();
        if (it != m_temporary.end()) {
            it->second->ReleaseTemporary();
            it->second = std::move(temp);
        } else {
            m_temporary.emplace(h, std::move(temp));
        }
        return result;
    }

    // Frees every temporary object; pointers handed out before become invalid.
    void DeleteTemporaries() {
        for (auto& entry : m_temporary) entry.second->ReleaseTemporary();
        m_temporary.clear();
    }
    size_t TemporaryCount() const { return m_temporary.size(); }

private:
    std::unordered_map<Handle, Object*> m_permanent;
    std::unordered_map<Handle, std::unique_ptr<Object>> m_temporary;
};

// The library's one map of a kind of object.
template <class Handle, class Object>
HandleMap<Handle, Object>& HandleMapOf() {
    static HandleMap<Handle, Object> map;
    return map;
}

}  // namespace kx
