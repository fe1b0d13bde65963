#pragma once
// How the play camera behaves while a zone runs: the view width, where the followed target sits in the
// view, axis locks, the follow's dead zone, the lowest camera y, damping and whether the view may scroll
// back to the left. A plain record, copied member-wise; stored in a zone record as the text of its JSON.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

using SpawnJson = nlohmann::ordered_json;

class CameraProperty {
public:
    float m_CameraWidth = 20;
    float m_RatioX = 0.5f;
    float m_RatioY = 0.5f;
    bool m_LockX = false;
    bool m_LockY = false;
    float m_DeltaX = 0;
    float m_DeltaY = 0;
    float m_MinHeight = 0;
    float m_Damping = 0.1f;
    bool m_CanMoveBack = false;

    SpawnJson ConvertToJSON() const;
    // Every key is read without a presence test (an absent number reads 0, an absent flag false); a text
    // that is empty or not an object keeps the earlier values.
    void ParseData(const std::string& text);
    std::shared_ptr<CameraProperty> Clone() const { return std::make_shared<CameraProperty>(*this); }
};

