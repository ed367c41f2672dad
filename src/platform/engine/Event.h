#pragma once
#include <cstddef>
#include <deque>
#include <functional>

namespace engine {

// A list of listeners a control calls (onClick, onValueChanged, ...). Safe to re-enter: a
// listener may fire the same event again (a slider handler that sets the slider), add
// listeners or remove them all while it runs. Listeners sit in a deque so that one that is
// running never moves.
template <class... Args>
class Event {
public:
    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }

    void RemoveAllListeners() {
        if (depth_ == 0)
            listeners_.clear();
        else
            removedUpTo_ = listeners_.size();  // erased once the outermost call returns
    }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = listeners_.size();  // added while running: from the next call on
        for (std::size_t i = removedUpTo_; i < count && i < listeners_.size(); ++i)
            if (i >= removedUpTo_) listeners_[i](args...);
        if (--depth_ == 0 && removedUpTo_ > 0) {
            listeners_.erase(listeners_.begin(), listeners_.begin() + static_cast<std::ptrdiff_t>(removedUpTo_));
            removedUpTo_ = 0;
        }
    }

    std::size_t listenerCount() const { return listeners_.size() - removedUpTo_; }

private:
    std::deque<std::function<void(Args...)>> listeners_;
    std::size_t removedUpTo_ = 0;
    int depth_ = 0;
};

}  // namespace engine
