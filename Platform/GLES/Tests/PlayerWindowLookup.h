#pragma once

// After the test framework: the X headers define None and Bool.
#include <X11/Xlib.h>
#include <string>

// The window named "Vantle" among the root's children of the display; 0 while there is none.
inline Window FindVantleWindow(Display* d)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i)
    {
        char* name = nullptr;
        if (XFetchName(d, children[i], &name) && name)
        {
            if (std::string(name) == "Vantle")
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}
