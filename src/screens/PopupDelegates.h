#pragma once

// How a popup reports a press to the screen that opened it. A popup never acts on its host: it
// plays its sounds, makes its host call, and then calls one of these; the host removes the popup
// and switches its own controls back on. A host screen inherits the interfaces it needs after its
// screen base. Popups keep a plain pointer to their delegate, which outlives them because the
// popup is the host's child.
//
// The destructors are protected and not virtual: nobody ever deletes a screen through one of
// these, and hosts are owned by the scene graph as screens.

class OptionPopup;
class ShopPopup;
class FinishPopup;
class MessagePopup;
class EventPopup;

class OptionPopupDelegate {
public:
    virtual void OptionPopupClose(OptionPopup* popup) = 0;

protected:
    ~OptionPopupDelegate() = default;
};

class ShopPopupDelegate {
public:
    virtual void ShopBuyMoney(ShopPopup* popup) = 0;
    virtual void ShopPopupClose(ShopPopup* popup) = 0;

protected:
    ~ShopPopupDelegate() = default;
};

class FinishPopupDelegate {
public:
    virtual void FinishPopupClose(FinishPopup* popup) = 0;

protected:
    ~FinishPopupDelegate() = default;
};

class MessagePopupDelegate {
public:
    virtual void MessagePopupClose(MessagePopup* popup) = 0;
    virtual void MessagePopupYes(MessagePopup* popup) = 0;
    virtual void MessagePopupNo(MessagePopup* popup) = 0;

protected:
    ~MessagePopupDelegate() = default;
};

class EventPopupDelegate {
public:
    virtual void EventBuyMoney(EventPopup* popup) = 0;
    virtual void EventPopupClose(EventPopup* popup) = 0;

protected:
    ~EventPopupDelegate() = default;
};
