// What makes a view of the current Measurement's readings and limits stale:
// another current item, readings appended to or removed from it, its
// settings (the limits) changed, or the current Measurement gone with a
// change of the tree. For the pages drawn only while shown.
#pragma once

#include "ArchiveStore.h"

#include <QObject>

template<typename Slot>
void watchCurrentMeasurement(ArchiveStore& store, QObject* context, Slot stale)
{
    const auto ifCurrent = [&store, stale](int a, int m) {
        if (store.isCurrent(a, m))
            stale();
    };
    QObject::connect(&store, &ArchiveStore::currentChanged, context, stale);
    QObject::connect(&store, &ArchiveStore::readingsAppended, context, ifCurrent);
    QObject::connect(&store, &ArchiveStore::readingsChanged, context, ifCurrent);
    QObject::connect(&store, &ArchiveStore::settingsChanged, context, ifCurrent);
    QObject::connect(&store, &ArchiveStore::structureChanged, context, [&store, stale] {
        // Only a current Measurement that went changes what it shows.
        if (!store.current())
            stale();
    });
}
