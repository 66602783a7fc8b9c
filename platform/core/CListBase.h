// Shared body of the framework's lists: a doubly linked list walked with
// POSITION values.  A POSITION names one node and stays valid until that node
// is removed, whatever else is inserted or removed meanwhile.
//
// Nodes come from blocks the list allocates (the block size it was made with,
// growing with the list), and a removed node's place is used again: a list of
// thousands of items costs a few allocations, not one per item.  The blocks
// go back when the list is emptied.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <stdexcept>

#include "platform/core/CObject.h"
#include "platform/core/Position.h"

template <typename T, typename ARG = T> class CListBase : public CObject {
    struct Node {
        Node* pNext;
        Node* pPrev;
        T data;
    };

public:
    explicit CListBase(int nBlockSize = 10) : m_nBlockSize(std::max(1, nBlockSize)) {}
    CListBase(const CListBase&) = delete;
    CListBase& operator=(const CListBase&) = delete;
    ~CListBase() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    T& GetHead() { return NonEmpty(m_pHead)->data; }
    const T& GetHead() const { return NonEmpty(m_pHead)->data; }
    T& GetTail() { return NonEmpty(m_pTail)->data; }
    const T& GetTail() const { return NonEmpty(m_pTail)->data; }

    T RemoveHead() { return Take(NonEmpty(m_pHead)); }
    T RemoveTail() { return Take(NonEmpty(m_pTail)); }
    POSITION AddHead(ARG newElement) { return Pos(Link(NewNode(m_pHead, nullptr, newElement))); }
    POSITION AddTail(ARG newElement) { return Pos(Link(NewNode(nullptr, m_pTail, newElement))); }
    void AddHead(const CListBase* pNewList) {
        // Walk backwards so the other list keeps its order at our head.
        Node* first = pNewList->m_pHead;
        for (Node* p = pNewList->m_pTail; p != nullptr; p = p->pPrev) {
            AddHead(p->data);
            if (p == first)
                break;
        }
    }
    void AddTail(const CListBase* pNewList) {
        Node* last = pNewList->m_pTail;
        for (Node* p = pNewList->m_pHead; p != nullptr; p = p->pNext) {
            AddTail(p->data);
            if (p == last)
                break;
        }
    }
    void RemoveAll() {
        Node* p = m_pHead;
        while (p != nullptr) {
            Node* next = p->pNext;
            p->~Node();
            p = next;
        }
        m_pHead = m_pTail = nullptr;
        m_nCount = 0;
        FreeBlocks();
    }

    POSITION GetHeadPosition() const { return Pos(m_pHead); }
    POSITION GetTailPosition() const { return Pos(m_pTail); }
    T& GetNext(POSITION& rPosition) { return Step(rPosition, &Node::pNext)->data; }
    const T& GetNext(POSITION& rPosition) const { return Step(rPosition, &Node::pNext)->data; }
    T& GetPrev(POSITION& rPosition) { return Step(rPosition, &Node::pPrev)->data; }
    const T& GetPrev(POSITION& rPosition) const { return Step(rPosition, &Node::pPrev)->data; }
    T& GetAt(POSITION position) { return At(position)->data; }
    const T& GetAt(POSITION position) const { return At(position)->data; }
    void SetAt(POSITION pos, ARG newElement) { At(pos)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(At(position)); }
    POSITION InsertBefore(POSITION position, ARG newElement) {
        if (position == nullptr)
            return AddHead(newElement);
        Node* old = At(position);
        return Pos(Link(NewNode(old, old->pPrev, newElement)));
    }
    POSITION InsertAfter(POSITION position, ARG newElement) {
        if (position == nullptr)
            return AddTail(newElement);
        Node* old = At(position);
        return Pos(Link(NewNode(old->pNext, old, newElement)));
    }
    // The first item equal to searchValue after startAfter (or from the
    // head): pointer lists compare the pointers themselves.
    POSITION Find(ARG searchValue, POSITION startAfter = nullptr) const {
        return FindIf([&searchValue](ARG v) { return v == searchValue; }, startAfter);
    }
    POSITION FindIndex(int nIndex) const {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        Node* p = m_pHead;
        while (nIndex-- > 0)
            p = p->pNext;
        return Pos(p);
    }

protected:
    // The stored form: the count, then each element; loading appends.
    template <typename Archive> void SerializeItems(Archive& ar) {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD>(m_nCount));
            for (Node* p = m_pHead; p != nullptr; p = p->pNext)
                ar << p->data;
            return;
        }
        for (DWORD n = ar.ReadCount(); n > 0; --n) {
            T v{};
            ar >> v;
            AddTail(v);
        }
    }

    // The first node after startAfter (or from the head) for which match holds.
    template <typename Pred> POSITION FindIf(Pred match, POSITION startAfter) const {
        Node* p = startAfter == nullptr ? m_pHead : At(startAfter)->pNext;
        for (; p != nullptr; p = p->pNext) {
            if (match(p->data))
                return Pos(p);
        }
        return nullptr;
    }

private:
    static POSITION Pos(Node* p) { return reinterpret_cast<POSITION>(p); }
    static Node* At(POSITION pos) {
        if (pos == nullptr || pos == BEFORE_START_POSITION)
            throw std::invalid_argument("CList: no element at this position");
        return reinterpret_cast<Node*>(pos);
    }
    // The node at rPosition; rPosition moves on along link.
    static Node* Step(POSITION& rPosition, Node* Node::*link) {
        Node* p = At(rPosition);
        rPosition = Pos(p->*link);
        return p;
    }
    T Take(Node* p) {
        T v = p->data;
        Unlink(p);
        return v;
    }
    static Node* NonEmpty(Node* p) {
        if (p == nullptr)
            throw std::out_of_range("CList is empty");
        return p;
    }
    // Links a node whose pNext/pPrev name its future neighbours.
    Node* Link(Node* p) {
        if (p->pPrev)
            p->pPrev->pNext = p;
        else
            m_pHead = p;
        if (p->pNext)
            p->pNext->pPrev = p;
        else
            m_pTail = p;
        ++m_nCount;
        return p;
    }
    void Unlink(Node* p) {
        if (p->pPrev)
            p->pPrev->pNext = p->pNext;
        else
            m_pHead = p->pNext;
        if (p->pNext)
            p->pNext->pPrev = p->pPrev;
        else
            m_pTail = p->pPrev;
        --m_nCount;
        p->~Node();
        if (m_nCount == 0) {
            FreeBlocks();
            return;
        }
        FreeSlot* slot = ::new (static_cast<void*>(p)) FreeSlot{m_pFree};
        m_pFree = slot;
    }

    // A node's place while unused, on the list's chain of free places.
    struct FreeSlot {
        FreeSlot* pNext;
    };
    // A block's header; its nodes' places follow it.
    struct Block {
        Block* pNext;
    };
    static constexpr size_t kSlotSize = std::max(sizeof(Node), sizeof(FreeSlot));
    static constexpr size_t kSlotAlign = std::max(alignof(Node), alignof(FreeSlot));
    static constexpr size_t kHeaderSize =
        (sizeof(Block) + kSlotAlign - 1) / kSlotAlign * kSlotAlign;
    // Blocks grow with the list up to a little under a kilobyte: the
    // allocator hands out smaller pieces from its quick lists, while a
    // larger request first sweeps up every small piece freed so far, which
    // costs a list just emptied of thousands of items as much as reading
    // them again.
    static constexpr int kMaxBlock =
        static_cast<int>(std::max<size_t>(1, (960 - kHeaderSize) / kSlotSize));

    Node* NewNode(Node* next, Node* prev, ARG newElement) {
        if (m_pFree == nullptr)
            AddBlock();
        FreeSlot* slot = m_pFree;
        m_pFree = slot->pNext;
        try {
            return ::new (static_cast<void*>(slot)) Node{next, prev, newElement};
        } catch (...) {
            m_pFree = ::new (static_cast<void*>(slot)) FreeSlot{m_pFree};
            throw;
        }
    }
    void AddBlock() {
        const int nodes = std::min(kMaxBlock, std::max(m_nBlockSize, m_nCount));
        static_assert(kSlotAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        auto* bytes = static_cast<unsigned char*>(
            ::operator new(kHeaderSize + static_cast<size_t>(nodes) * kSlotSize));
        m_pBlocks = ::new (static_cast<void*>(bytes)) Block{m_pBlocks};
        // Chained back to front, so nodes are handed out in address order.
        for (int i = nodes - 1; i >= 0; --i)
            m_pFree =
                ::new (static_cast<void*>(bytes + kHeaderSize + static_cast<size_t>(i) * kSlotSize))
                    FreeSlot{m_pFree};
    }
    // Only once no node is in use.
    void FreeBlocks() {
        while (m_pBlocks != nullptr) {
            Block* next = m_pBlocks->pNext;
            ::operator delete(static_cast<void*>(m_pBlocks));
            m_pBlocks = next;
        }
        m_pFree = nullptr;
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    int m_nCount = 0;
    int m_nBlockSize;
    FreeSlot* m_pFree = nullptr;
    Block* m_pBlocks = nullptr;
};
