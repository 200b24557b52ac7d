// The salesmen of the register client: reads, writes and the conversion
// between the server's salesman record and the client's.
#include "data/CDadosCFRT.h"

#include <cstring>
#include <vector>

namespace {

// Bit of the server's situacao byte that stands for the client's letter 'I'; with the bit clear
// the client sees 'A'.
constexpr BYTE VENDEDOR_INATIVO = 0x01;

// Copies a text field with the destination's limit; no terminator is added
// when the text fills it.
template <std::size_t N, std::size_t M>
void CopiaCampo(char (&destino)[N], const char (&origem)[M]) {
  // The smaller of the two sizes bounds both the read and the write. A 30-byte source filled to
  // the end, copied into 50 bytes, gives n = 30 and 20 zero bytes after it.
  constexpr std::size_t limite = N < M ? N : M;
  const std::size_t n = strnlen(origem, limite);
  std::memcpy(destino, origem, n);
  // Clears whatever the destination held beyond the text; when the text fills the field the length
  // is 0 and nothing is written.
  std::memset(destino + n, 0, N - n);
}

}  // namespace

// Zero matches anything on either side: filter 0 accepts group 5, filter 3 accepts group 0, but
// filter 3 refuses group 5.
bool CDadosCFRT::VendedorCompativel(WORD filtro, WORD grupo) {
  return filtro == 0 || grupo == 0 || filtro == grupo;
}

void CDadosCFRT::ConverteVendedorDoServidor(const REG_CFRT_VENDEDOR& servidor, REG_VENDEDOR_CFRT* vendedor) {
  vendedor->codigo = servidor.codigo;
  vendedor->grupo = servidor.grupo;
  // The first two values have different names on each side: the server's valor4 and valor8 become
  // the client's valor0 and valor4. The next two keep their names.
  vendedor->valor0 = servidor.valor4;
  vendedor->valor4 = servidor.valor8;
  vendedor->valor12 = servidor.valor12;
  vendedor->valor14 = servidor.valor14;
  CopiaCampo(vendedor->nome, servidor.nome);
  CopiaCampo(vendedor->texto82, servidor.texto82);
  CopiaCampo(vendedor->texto132, servidor.texto132);
  // The other bits of the server's byte are not carried to the client record.
  vendedor->situacao = (servidor.situacao & VENDEDOR_INATIVO) != 0 ? 'I' : 'A';
  // texto144 and the byte exclude each other: a non-zero byte148 blanks the text, otherwise the
  // text is copied and byte150 is 0.
  if (servidor.byte148 != 0) {
    vendedor->byte150 = servidor.byte148;
    std::memset(vendedor->texto144, 0, sizeof vendedor->texto144);
  } else {
    CopiaCampo(vendedor->texto144, servidor.texto144);
    vendedor->byte150 = 0;
  }
}

void CDadosCFRT::ConverteVendedorParaServidor(const REG_VENDEDOR_CFRT& vendedor, REG_CFRT_VENDEDOR* servidor) {
  // codigo is not set here; GravaVendedor hands it to the server as a separate argument.
  servidor->valor4 = vendedor.valor0;
  servidor->valor8 = vendedor.valor4;
  servidor->grupo = vendedor.grupo;
  servidor->valor12 = vendedor.valor12;
  servidor->valor14 = vendedor.valor14;
  CopiaCampo(servidor->nome, vendedor.nome);
  CopiaCampo(servidor->texto82, vendedor.texto82);
  CopiaCampo(servidor->texto132, vendedor.texto132);
  // Changes one bit and keeps the rest, so the caller must supply a record whose situacao already
  // has a defined value.
  if (vendedor.situacao == 'I')
    servidor->situacao |= VENDEDOR_INATIVO;
  else
    servidor->situacao &= static_cast<BYTE>(~VENDEDOR_INATIVO);
  if (vendedor.byte150 != 0) {
    std::memset(servidor->texto144, 0, sizeof servidor->texto144);
    servidor->byte148 = vendedor.byte150;
    servidor->byte149 = 0;
  } else {
    CopiaCampo(servidor->texto144, vendedor.texto144);
    servidor->byte148 = 0;
    servidor->byte149 = 0;
  }
}

HRESULT CDadosCFRT::LeVendedor(WORD codigo, REG_VENDEDOR_CFRT* vendedor) {
  if (m_cadastro.GetInterfacePtr() == nullptr)
    return CFRT_NAO_INICIALIZADO;
  REG_CFRT_VENDEDOR servidor{};
  const HRESULT resultado = m_cadastro->LeVendedor(codigo, &servidor);
  // Any answer other than S_OK releases the servers here, positive register codes included, and
  // the caller's record stays untouched.
  if (resultado != S_OK) {
    LiberaServidores();
    return resultado;
  }
  ConverteVendedorDoServidor(servidor, vendedor);
  return S_OK;
}

HRESULT CDadosCFRT::GravaVendedor(WORD codigo, const REG_VENDEDOR_CFRT& vendedor, LONG valor) {
  if (m_cadastro.GetInterfacePtr() == nullptr)
    return CFRT_NAO_INICIALIZADO;
  // Zeroed first because the conversion only switches one bit of situacao and leaves codigo alone.
  REG_CFRT_VENDEDOR servidor{};
  ConverteVendedorParaServidor(vendedor, &servidor);
  return LiberaSeFalhou(m_cadastro->GravaVendedor(codigo, &servidor, valor));
}

HRESULT CDadosCFRT::LeVendedorFiltrado(LONG chave1, LONG chave2, WORD filtro, REG_VENDEDOR_CFRT* vendedor) {
  if (m_cadastro.GetInterfacePtr() == nullptr)
    return CFRT_NAO_INICIALIZADO;
  REG_CFRT_VENDEDOR servidor{};
  const HRESULT resultado = LiberaSeFalhou(m_cadastro->LeVendedorFiltrado(chave1, chave2, &servidor));
  // Compared with S_OK rather than FAILED, since the positive register codes also mean that there
  // is no record to convert.
  if (resultado != S_OK)
    return resultado;
  // The group is known only after the read, so the filter is applied here; a refusal leaves
  // *vendedor unchanged.
  if (!VendedorCompativel(filtro, servidor.grupo))
    return CFRT_VENDEDOR_OUTRO_GRUPO;
  ConverteVendedorDoServidor(servidor, vendedor);
  return S_OK;
}

HRESULT CDadosCFRT::LeVendedorPorChave(LONG chave1, LONG chave2, REG_VENDEDOR_CFRT* vendedor) {
  // Filter 0 is compatible with every group, so the group test cannot refuse the record.
  return LeVendedorFiltrado(chave1, chave2, 0, vendedor);
}

HRESULT CDadosCFRT::ContaVendedores(WORD* quantidade) {
  if (m_cadastro.GetInterfacePtr() == nullptr)
    return CFRT_NAO_INICIALIZADO;
  // Counted into a local so that a failure leaves the caller's value as it was.
  WORD contados = 0;
  const HRESULT resultado = LiberaSeFalhou(m_cadastro->ContaVendedores(&contados));
  if (FAILED(resultado))
    return resultado;
  *quantidade = contados;
  return S_OK;
}

HRESULT CDadosCFRT::LeVendedores(WORD quantidade, REG_VENDEDOR_CFRT* vendedores) {
  if (m_cadastro.GetInterfacePtr() == nullptr)
    return CFRT_NAO_INICIALIZADO;
  // The caller's array must have room for quantidade records. With 0 the server is still called,
  // but the loop below converts nothing.
  std::vector<REG_CFRT_VENDEDOR> servidor(quantidade);
  const HRESULT resultado = LiberaSeFalhou(m_cadastro->LeVendedores(quantidade, servidor.data()));
  if (resultado != S_OK)
    return resultado;
  for (std::size_t i = 0; i < servidor.size(); ++i)
    ConverteVendedorDoServidor(servidor[i], &vendedores[i]);
  return S_OK;
}
