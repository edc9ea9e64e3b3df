#pragma once
// The check every 250-character box shares: the limit counts characters, so one outside the basic
// plane (two UTF-16 units) counts one.
#include <QString>
#include <gtest/gtest.h>

#include <functional>

namespace testenv {

// Puts each text into the box through `set` (after `reset`), then expects `get` to give it back when
// it is within 250 characters and nothing otherwise, with one message box (`boxes`) for a refusal.
inline void expectLimitOf250Characters(QChar filler, const std::function<void()>& reset,
                                       const std::function<void(const QString&)>& set,
                                       const std::function<QString()>& get, const std::function<int()>& boxes) {
    const QString extB = QString::fromUcs4(U"\U00020BB7");  // 𠮷, CJK Extension B
    struct Row {
        QString text;
        bool accepted;
    };
    const Row rows[] = {
        {extB.repeated(200), true},
        {extB.repeated(250), true},
        {extB.repeated(125) + QString(125, filler), true},
        {extB.repeated(251), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.size());
        reset();
        set(r.text);
        EXPECT_EQ(get(), r.accepted ? r.text : QString());
        EXPECT_EQ(boxes(), r.accepted ? 0 : 1);
    }
}

}  // namespace testenv
