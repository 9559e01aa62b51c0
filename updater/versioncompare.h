#pragma once

#include <QString>
#include <QStringList>

// Dot-separated decimal versions, compared part by part; a part that is not a
// number reads as 0, and with equal common parts the longer version is newer.
namespace VersionCompare {
inline bool isNewer(const QString &x, const QString &y)
{
    const QStringList a = x.split(QLatin1Char('.'));
    const QStringList b = y.split(QLatin1Char('.'));
    const int n = qMin(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        bool okA = false, okB = false;
        int va = a.at(i).toInt(&okA, 10);
        int vb = b.at(i).toInt(&okB, 10);
        if (!okA)
            va = 0;
        if (!okB)
            vb = 0;
        if (va > vb)
            return true;
        if (va < vb)
            return false;
    }
    return a.size() > b.size();
}
}
