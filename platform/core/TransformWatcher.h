#pragma once
// Hears, once, that a watched transform's world pose may have changed (it or a parent moved,
// turned, scaled or changed parents), so a system can leave what stays put out of its work
// every frame and still learn at once when it moves.

namespace bh {

class Transform;

class TransformWatcher {
public:
    // Called from inside the change, before it returns: note it, do not move transforms here.
    virtual void worldMoved(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

}  // namespace bh
