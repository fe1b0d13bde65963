#pragma once
// A long scrolling list that keeps only the cells it can show. It sits beside a ScrollRect (vertical
// scrolling lays the list out top to bottom, otherwise left to right), sizes the content for every item
// and keeps as many cells as fit in the viewport plus one, placed at the visible indices. Cell k shows
// item i with i mod (cells) = k, so a cell still visible after a scroll keeps its item and is not bound
// again; cells that scroll out are bound to the items scrolling in.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RectTransform;
class ScrollRect;
class Transform;

class ListAdapter {
public:
    virtual ~ListAdapter() = default;
    virtual int GetItemCount() = 0;
    // A new cell object under `parent` (the list's content); it is given a RectTransform when it has none.
    virtual GameObject* CreateCell(Transform* parent) = 0;
    // Shows item `index` in `cell`.
    virtual void BindCell(GameObject* cell, int index) = 0;
};

class RecyclingListView : public Component {
public:
    void LateUpdate() override;

    // The adapter is not owned. An adapter that is a component is dropped when it is destroyed.
    void SetAdapter(ListAdapter* adapter);
    // Re-reads the item count and binds every visible cell again.
    void ReloadData();
    // Brings cells up to date with the scroll position now (also done every late update).
    void Refresh();
    // Scrolls so that item `index` is at the top (or left) edge, as far as the content allows.
    void ScrollToIndex(int index);

    int CreatedCellCount() const { return static_cast<int>(m_Cells.size()); }
    // The item shown by `cell`, -1 when it shows none.
    int IndexOfCell(const GameObject* cell) const;
    // The cell showing item `index`, nullptr when it is not visible.
    GameObject* CellAt(int index) const;
    int FirstVisibleIndex() const { return m_First; }
    int BindCount() const { return m_BindCount; }

    float m_CellExtent = 100;  // cell size along the scroll direction
    float m_Spacing = 0;
    float m_PaddingStart = 0;
    float m_PaddingEnd = 0;

private:
    struct Cell {
        Handle<GameObject> object;
        int index = -1;
    };
    ListAdapter* LiveAdapter();
    bool IsVertical();
    void PlaceCell(RectTransform* cell, int index, bool vertical);
    float Stride() const { return m_CellExtent + m_Spacing; }

    ListAdapter* m_Adapter = nullptr;
    Handle<Component> m_AdapterComponent;
    bool m_AdapterIsComponent = false;
    std::vector<Cell> m_Cells;
    int m_First = 0;
    int m_BindCount = 0;
    int m_Count = -1;
    bool m_ForceRebind = false;
};

}  // namespace engine
