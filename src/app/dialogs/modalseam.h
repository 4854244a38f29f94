#pragma once

#include <functional>

// A stand-in for the modal loop of one dialog class. While a handler is set,
// the dialog's exec() hands the dialog to it and returns its result instead
// of running a modal loop, so that tests can read and operate what would be
// shown.
template <typename Dialog>
class ModalSeam
{
public:
    using Handler = std::function<int(Dialog& dialog)>;

    // Sets (or, with an empty function, removes) the handler.
    static void setHandler(Handler handler) { handlerRef() = std::move(handler); }
    static const Handler& handler() { return handlerRef(); }

private:
    static Handler& handlerRef()
    {
        static Handler h;
        return h;
    }
};
