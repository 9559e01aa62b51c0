#pragma once

#include <QMetaType>
#include <QString>

// Output number (id) and level text (name) of the last output PE report.
class MyCustomType
{
public:
    MyCustomType() = default;
    MyCustomType(const MyCustomType &) = default;
    MyCustomType &operator=(const MyCustomType &) = default;
    ~MyCustomType() = default;

    bool operator==(const MyCustomType &o) const { return id == o.id && name == o.name; }
    bool operator!=(const MyCustomType &o) const { return !(*this == o); }

    int id = 0;
    QString name;
};

Q_DECLARE_METATYPE(MyCustomType)
