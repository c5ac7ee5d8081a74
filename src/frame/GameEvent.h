#pragma once
// A small event object: a type and a table of named parameters.

#include <any>
#include <map>
#include <string>
#include <utility>

class GameEvent {
public:
    using Params = std::map<std::string, std::any>;

    explicit GameEvent(std::string type = {}, Params params = {})
        : m_type(std::move(type)), m_params(std::move(params)) {}

    const std::string& getType() const { return m_type; }
    void setType(std::string type) { m_type = std::move(type); }
    const Params& getParams() const { return m_params; }
    void setParams(Params params) { m_params = std::move(params); }

private:
    std::string m_type;
    Params m_params;
};
