#pragma once
// Writing an object record to memory and reading it back, for record tests.
#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>

#include "model/object_stream.h"

// The object's record: class name and payload.
inline QByteArray recordOf(const TObject &object)
{
    TMemoryStream s;
    WriteStreamObject(&object, s);
    return s.Data();
}

// Reads one object record (short class names before major version 8) and
// expects it to consume every byte; nullptr when the object is not a T.
template <class T> std::unique_ptr<T> readBack(const QByteArray &bytes)
{
    TMemoryStream s(bytes);
    std::unique_ptr<TObject> obj = ReadStreamObject(s, FileVersionMajor < 8);
    EXPECT_EQ(s.BytesLeft(), 0);
    auto *typed = dynamic_cast<T *>(obj.get());
    if (!typed)
        return nullptr;
    obj.release();
    return std::unique_ptr<T>(typed);
}
