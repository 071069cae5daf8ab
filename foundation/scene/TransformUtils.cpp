#include "foundation/scene/TransformUtils.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace Tolvane {

using engine::GameObject;
using engine::Transform;

namespace {

std::vector<std::string> SplitAll(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string JoinFrom(const std::vector<std::string>& parts, std::size_t from, std::size_t to,
                     std::string_view separator) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) out += separator;
        out += parts[i];
    }
    return out;
}

bool IsGameRunning() { return engine::Application::isPlaying(); }

// Moves every direct child to the top level keeping its world placement; returns them.
std::vector<Transform*> DetachChildren(Transform* tf) {
    std::vector<Transform*> children = TransformUtils::GetAllChildrenTF(tf);
    for (Transform* c : children) c->SetParent(nullptr, true);
    return children;
}

void Reattach(const std::vector<Transform*>& children, Transform* parent) {
    for (Transform* c : children) c->SetParent(parent, true);
}

template <class Turn> void RecursiveTurn(Transform* t, const Turn& turn) {
    for (Transform* c : TransformUtils::GetAllChildrenTF(t)) RecursiveTurn(c, turn);
    if (!t->parent()) return;
    std::vector<Transform*> held = DetachChildren(t);
    turn(t);
    Reattach(held, t);
}

} // namespace

std::string TransformUtils::ToPath(const Transform* tf, std::string_view separator) {
    if (!tf) return {};
    std::string name = tf->gameObject()->name;
    if (!tf->parent()) return name;
    return ToPath(tf->parent(), separator) + std::string(separator) + name;
}

std::string TransformUtils::ToPath(const Transform* tf, const Transform* rootTF, std::string_view separator) {
    if (!tf || tf == rootTF) return {};
    std::string name = tf->gameObject()->name;
    if (!tf->parent() || tf->parent() == rootTF) return name;
    return ToPath(tf->parent(), rootTF, separator) + std::string(separator) + name;
}

Transform* TransformUtils::GetTransformByPath(std::string_view path, std::string_view separator) {
    if (path.empty()) return nullptr;
    if (GameObject* found = GameObject::Find(path)) return found->transform();
    std::vector<std::string> parts = SplitAll(path, separator);
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    GameObject* root = nullptr;
    for (GameObject* candidate : scene->GetRootGameObjects()) {
        if (candidate->name == parts[0]) {
            root = candidate;
            break;
        }
    }
    if (!root) return nullptr;
    if (parts.size() == 1) return root->transform();
    std::string rest = JoinFrom(parts, 1, parts.size(), separator);
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    return root->transform()->Find(rest);
}

Transform* TransformUtils::GetTransformByPath(const Transform* parentTF, std::string_view path) {
    if (path.empty() || !parentTF) return nullptr;
    return parentTF->Find(path);
}

Transform* TransformUtils::GetOrAddChildByPath(Transform* parent, std::string_view path, const GameObject* prefab,
                                               std::string_view separator) {
    if (path.find_first_not_of(" \t\r\n") == std::string_view::npos) return nullptr;
    std::vector<std::string> parts = SplitAll(path, separator);
    std::size_t next = 0;
    Transform* current = parent;
    if (!current) {
        GameObject* top = GameObject::Find(parts[0]);
        if (!top) {
            top = GameObject::Create(parts[0]);
            ResetTransform(top->transform());
        }
        current = top->transform();
        next = 1;
    }
    for (; next < parts.size(); ++next) {
        Transform* child = current->Find(parts[next]);
        if (!child) {
            GameObject* made = prefab ? engine::Instantiate(prefab) : GameObject::Create(parts[next]);
            made->transform()->SetParent(current, true);
            made->name = parts[next];
            ResetTransform(made->transform());
            child = made->transform();
        }
        current = child;
    }
    return current;
}

std::vector<Transform*> TransformUtils::GetAllChildrenTF(const Transform* tf) {
    std::vector<Transform*> out;
    if (!tf) return out;
    out.reserve(static_cast<std::size_t>(tf->childCount()));
    for (int i = 0; i < tf->childCount(); ++i) out.push_back(tf->GetChild(i));
    return out;
}

std::vector<GameObject*> TransformUtils::GetGameObjectsInChildren(const Transform* tf, bool includeInactive) {
    std::vector<GameObject*> out;
    for (Transform* child : GetAllChildrenTF(tf)) {
        if (includeInactive || child->gameObject()->activeSelf()) out.push_back(child->gameObject());
    }
    return out;
}

void TransformUtils::DestroyAllChildren(Transform* tf) {
    for (Transform* child : GetAllChildrenTF(tf)) engine::Destroy(child->gameObject());
}

void TransformUtils::DestroyAllChildrenImmediate(Transform* tf) {
    std::vector<Transform*> children = GetAllChildrenTF(tf);
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::DestroyImmediate((*it)->gameObject());
}

void TransformUtils::RemoveChild(Transform* child) {
    if (IsGameRunning()) {
        child->SetParent(nullptr, true);
        engine::Destroy(child->gameObject());
    } else {
        engine::DestroyImmediate(child->gameObject());
    }
}

void TransformUtils::DestroyChildrenExclude(Transform* tf, const Transform* excludeTF) {
    for (Transform* child : GetAllChildrenTF(tf)) {
        if (child != excludeTF) RemoveChild(child);
    }
}

void TransformUtils::DestroyChildren(Transform* tf, std::string_view childrenName) {
    for (Transform* child : GetAllChildrenTF(tf)) {
        if (child->gameObject()->name.find(childrenName) != std::string::npos) RemoveChild(child);
    }
}

void TransformUtils::DestroyChildrenExclude(Transform* tf, std::string_view excludeName) {
    for (Transform* child : GetAllChildrenTF(tf)) {
        if (child->gameObject()->name.find(excludeName) == std::string::npos) RemoveChild(child);
    }
}

void TransformUtils::RenameChildren(Transform* tf, std::string_view newName) {
    for (Transform* child : GetAllChildrenTF(tf)) child->gameObject()->name = std::string(newName);
}

void TransformUtils::ToggleChildren(Transform* tf, bool isShown) {
    for (Transform* child : GetAllChildrenTF(tf)) child->gameObject()->SetActive(isShown);
}

void TransformUtils::ResetTransform(Transform* tf) {
    tf->SetLocalPosition(engine::Vector3(0, 0, 0));
    tf->SetLocalEulerAngles(engine::Vector3(0, 0, 0));
    tf->SetLocalScale(engine::Vector3(1, 1, 1));
}

void TransformUtils::SetTransformWithoutAffectingChildren(Transform* rootTransform, engine::Vector3 position,
                                                          engine::Quaternion rotation, engine::Vector3 scale) {
    std::vector<Transform*> held = DetachChildren(rootTransform);
    Transform* parent = rootTransform->parent();
    rootTransform->SetParent(nullptr, true);
    rootTransform->SetLocalPosition(position);
    rootTransform->SetLocalRotation(rotation);
    rootTransform->SetLocalScale(scale);
    rootTransform->SetParent(parent, true);
    Reattach(held, rootTransform);
}

void TransformUtils::DestroyTransformWithoutAffectingChildren(Transform* tf, bool destroyImmediate) {
    Transform* parent = tf->parent();
    for (Transform* child : GetAllChildrenTF(tf)) child->SetParent(parent, true);
    if (destroyImmediate) {
        engine::DestroyImmediate(tf->gameObject());
    } else {
        engine::Destroy(tf->gameObject());
    }
}

void TransformUtils::SetLossyScale(Transform* trans, engine::Vector3 scale, bool onGlobalAxis) {
    trans->SetLocalScale(engine::Vector3(1, 1, 1));
    engine::Matrix4x4 m = trans->worldToLocalMatrix();
    if (onGlobalAxis) {
        for (int column = 0; column < 3; ++column) {
            float sum = 0.0f;
            for (int row = 0; row < 4; ++row) sum += m(row, column) * m(row, column);
            for (int row = 0; row < 4; ++row) m(row, column) = 0.0f;
            m(column, column) = std::sqrt(sum);
        }
    }
    m(0, 3) = 0.0f;
    m(1, 3) = 0.0f;
    m(2, 3) = 0.0f;
    m(3, 3) = 1.0f;
    trans->SetLocalScale(m.MultiplyPoint(scale));
}

void TransformUtils::SetRotationRecursively(Transform* rootTransform, engine::Quaternion rotation) {
    RecursiveTurn(rootTransform, [rotation](Transform* t) { t->SetRotation(rotation); });
}

void TransformUtils::SetRotationRecursively(Transform* rootTransform, engine::Vector3 eulerAngles) {
    RecursiveTurn(rootTransform, [eulerAngles](Transform* t) { t->SetEulerAngles(eulerAngles); });
}

void TransformUtils::LookAtParentRecursively(Transform* rootTransform) {
    if (rootTransform->childCount() == 0) return;
    RecursiveTurn(rootTransform, [](Transform* t) {
        Transform* parent = t->parent();
        t->SetParent(nullptr, true);
        engine::Vector3 toParent = parent->position() - t->position();
        if (toParent.sqrMagnitude() > 0.0f) {
            t->SetRotation(engine::Quaternion::LookRotation(toParent, engine::Vector3(0, 0, 1)));
        }
        t->SetParent(parent, true);
    });
}

int TransformUtils::GetDepth(const Transform* tf) {
    int depth = 0;
    for (const Transform* p = tf ? tf->parent() : nullptr; p; p = p->parent()) ++depth;
    return depth;
}

bool TransformUtils::IsChildOfTransform(const Transform* parent, const Transform* child) {
    if (!parent || !child || parent == child) return false;
    for (const Transform* p = child->parent(); p; p = p->parent()) {
        if (p == parent) return true;
    }
    return false;
}

bool TransformUtils::IsEitherChildOfTransform(const Transform* transform1, const Transform* transform2) {
    if (!transform1 || !transform2) return false;
    int d1 = GetDepth(transform1);
    int d2 = GetDepth(transform2);
    if (d1 == d2) return false;
    return d1 < d2 ? IsChildOfTransform(transform1, transform2) : IsChildOfTransform(transform2, transform1);
}

Transform* TransformUtils::GetYoungestSharedParent(const Transform* child1, const Transform* child2) {
    if (!child1 || !child2) return nullptr;
    std::vector<std::string> a = SplitAll(ToPath(child1, "/"), "/");
    std::vector<std::string> b = SplitAll(ToPath(child2, "/"), "/");
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return i == 0 ? nullptr : GetTransformByPath(JoinFrom(a, 0, i, "/"), "/");
    }
    return GetTransformByPath(JoinFrom(a, 0, n, "/"), "/");
}

} // namespace Tolvane
