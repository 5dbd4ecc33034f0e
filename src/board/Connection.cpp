/*
 * Keeps a link's transport kinds as a list and as a flag of their bits, so that CheckTransport
 * need not walk the list.
 */
#include "board/Connection.h"

Connection::Connection(int32_t _From, int32_t _To, Transportation _Transport) : m_iFrom(_From), m_iTo(_To) {
    AddTransportation(_Transport);
}

void Connection::AddTransportation(Transportation _Transport) {
    m_Transportations.push_back(_Transport);
    // Rebuilt from the whole list, so kinds put into it directly are counted too.
    m_iTransportFlag = 0;
    for (Transportation t : m_Transportations) m_iTransportFlag |= TransportBit(t);
}

bool Connection::CheckTransport(Transportation _Transport) const { return HasTransport(m_iTransportFlag, _Transport); }

void Connection::Reflect(engine::Reflector& r) {
    r("m_iFrom", m_iFrom);
    r("m_iTo", m_iTo);
    r("m_Transportations", m_Transportations);
    r("m_iTransportFlag", m_iTransportFlag);
}
