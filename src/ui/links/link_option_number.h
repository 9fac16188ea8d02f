#pragma once
// The number of a link option field ("Всего ссылок", "Мин. расстояние между
// ссылками"): the decimal integer at the start of the trimmed text (an
// optional sign, then digits; no digits give 0), with a negative value
// becoming 3, the default number of links.

#include <QString>

int LinkOptionNumber(const QString& text);
