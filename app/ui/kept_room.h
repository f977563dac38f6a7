#pragma once
#include <QSizePolicy>
#include <QWidget>

// A part that comes and goes (an offline banner, a message) keeps its room
// while hidden, so nothing under it moves as it does and a click aimed at
// what lies below lands there.
inline void keepRoomWhenHidden(QWidget *part)
{
    QSizePolicy policy = part->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    part->setSizePolicy(policy);
}
