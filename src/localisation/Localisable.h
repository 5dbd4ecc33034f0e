// What Map::LokalizeAllLabels calls on every active label of the scene: translate the text key
// that the label holds now. The app's label implements it.
//
// Header-only with a pure interface, so that Map (in the board library) can find the labels
// through it without linking the widget toolkit.
#pragma once

class Localisable {
public:
    virtual ~Localisable() = default;
    // Replaces a held text key (a text beginning with "$") by its translation.
    virtual void Recheck() = 0;
};
