#pragma once

#include <memory>
#include <string>

// The text of an SQL statement. It can only be made from a string literal, so
// values can never be pasted into a statement: they travel as bound `?`
// parameters. `Sql::trusted` exists for the rare statement assembled from the
// program's own fixed identifiers (never from data).
class Sql
{
public:
    consteval Sql(const char *literal) : literal_(literal) {}

    static Sql trusted(std::string text)
    {
        Sql s;
        s.owned_ = std::make_shared<const std::string>(std::move(text));
        return s;
    }

    const char *text() const { return owned_ ? owned_->c_str() : literal_; }

private:
    constexpr Sql() = default;
    const char *literal_ = "";
    std::shared_ptr<const std::string> owned_;
};
