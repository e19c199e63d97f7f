#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

// The reads the description page and the printable sections share. Every
// value is bound; a statement that fails gives no value (or no rows).
namespace ContentQueries {

struct NamedText
{
    QString name;
    QString description;
    bool own = false; // the user's own point: its texts are what was typed
};

// description, causes, treatment, complications (protocols) or description,
// tcm, aka, emotions (points): one entry per row.
using Fields = std::array<QString, 4>;

// "SELECT description FROM <table> WHERE id = ?": the description of every row.
QStringList chartDescriptions(qint64 chartID);
QStringList interactiveDescriptions(qint64 mapID);      // table interactives
QStringList interactivePrintDescriptions(qint64 mapID); // table InteractiveInfo

// The points of a chart or of a built-in protocol, by name ascending; no value
// when the statement failed.
std::optional<std::vector<NamedText>> chartPoints(qint64 chartID);
std::optional<std::vector<NamedText>> protocolPoints(qint64 protocolID);
// The points of a custom protocol in link order, each read from its own table
// (empty texts for a point that no longer exists); no value when the link
// table could not be read.
std::optional<std::vector<NamedText>> customProtocolPoints(qint64 protocolID);

std::vector<Fields> protocolFields(qint64 protocolID, bool custom);
std::vector<Fields> pointFields(qint64 pointID, bool custom);

} // namespace ContentQueries
