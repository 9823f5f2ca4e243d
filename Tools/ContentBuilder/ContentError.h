#pragma once

#include <string>

// Where a bad input was found and what is wrong with it.
struct ContentError
{
    std::string file;      // relative to the content folder
    std::string object;    // the game object or asset, empty for the file itself
    std::string component; // the component's class, empty for a game object's own fields
    std::string field;     // dotted field path, empty when the object itself is wrong
    std::string message;

    // "levels/Strip.json: object 'Car', component 'Transform', field 'm_LocalPosition.x': <message>"
    std::string Format() const;
};
