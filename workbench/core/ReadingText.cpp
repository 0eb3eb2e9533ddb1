// A reading's value as text.
#include "ReadingText.h"

#include "HardnessVocabulary.h"

QString readingValueText(const MeasureData_T& reading)
{
    // The value is widened to double first; 'g' switches to exponent form past six digits.
    const QString value = reading.isNumber ? QString::number(double(reading.value), 'g', 6) : reading.text;
    return value + HardnessVocabulary::unitText(reading.unit);
}
