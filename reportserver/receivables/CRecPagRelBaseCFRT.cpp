// The movement report's customer and supplier columns: fields 501 to 545
// of the title line, from the register record of the title's customer or
// supplier, its address complement and the records it points to. The
// address comes from the complement whenever the complement has a street.
#include "reportserver/receivables/CRecPagRelBase.h"

#include <cstring>

#include "com/BstrPtr.h"
#include "framework/RepeteChamada.h"
#include "reportserver/core/CriaServidorRelatorio.h"
#include "reportserver/core/TextoCampo.h"
#include "servers/interfaces/RegistrosCadastro.h"

namespace {

// The name cache's key: a code and the kind of party it names.
std::uint64_t ChaveNome(LONG codigo, BYTE tipoParte)
{
  return (std::uint64_t{static_cast<std::uint32_t>(codigo)} << 8) | tipoParte;
}

// Positions in the register record (R) and in its complement (C).
constexpr std::size_t C_LOGRADOURO = 1174;

struct EnderecoAlternativo {
  WORD campo;
  std::size_t complemento;
  std::size_t registro;
  WORD largura;
};

// Address fields that come from the complement when it has a street.
constexpr EnderecoAlternativo ENDERECOS[] = {
    {503, 1255, 1828, 22}, {507, 1150, 1850, 18}, {510, 1215, 1784, 22}, {514, 1578, 1968, 64},
    {516, 1174, 1520, 40}, {517, 1501, 1948, 6},  {523, 1383, 1562, 42}, {528, 1526, 1646, 42},
};

struct TextoDoRegistro {
  WORD campo;
  std::size_t posicao;
  WORD largura;
};

// Texts of the register record shown as they are.
constexpr TextoDoRegistro TEXTOS[] = {
    {512, 226, 20}, {518, 2388, 66}, {525, 48, 22}, {527, 16, 32}, {529, 2578, 62},
    {530, 2516, 62}, {531, 2454, 62}, {545, 2322, 66},
};

WORD PalavraEm(const void* registro, std::size_t posicao)
{
  WORD valor = 0;
  std::memcpy(&valor, static_cast<const BYTE*>(registro) + posicao, sizeof valor);
  return valor;
}

// "texto-extra" when the extra text is not empty.
CString ComHifen(const CString& texto, const CString& extra)
{
  return extra.IsEmpty() ? texto : texto + "-" + extra;
}

}  // namespace

// A failed read of the register client may let go of its servers; a
// column that only goes empty on it must not end the next title's reads,
// so the client is set up again when it lost them.
void CRecPagRelBase::RetomaCfrt()
{
  if (m_bCfrtInicializado && !m_dadosCFRT.TemCadastro())
    m_dadosCFRT.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
}

// Salesmen are read through a register server of their own, made once for
// the report: a code that is no salesman (S_FALSE) keeps it, and the
// register columns keep reading through the register client. A failed
// call lets it go, so the next read makes it again.
HRESULT CRecPagRelBase::LeVendedor(WORD codigo, REG_VENDEDOR_CFRT& vendedor)
{
  const HRESULT criado = CriaServidorRelatorio(m_pVendedores, CLSID_CadastroCFRT, [this](ICadastroCFRT& servidor) {
    const BstrPtr empresa(m_strEmpresa.AllocSysString());
    return RepeteChamada([&] { return servidor.Inicializa(empresa.get(), m_wUsuario, m_lSessao); });
  });
  if (FAILED(criado))
    return criado;
  REG_CFRT_VENDEDOR lido{};
  const HRESULT resultado = m_pVendedores->LeVendedor(codigo, &lido);
  if (FAILED(resultado))
    m_pVendedores.Release();
  if (resultado != S_OK)
    return resultado;
  CDadosCFRT::ConverteVendedorDoServidor(lido, &vendedor);
  return S_OK;
}

const CRecPagRelBase::ContaDaPessoa& CRecPagRelBase::ContaPessoa(LONG codigo)
{
  auto achada = m_mapContasPessoa.find(codigo);
  if (achada == m_mapContasPessoa.end()) {
    ContaDaPessoa lida;
    lida.resultado = LerPlano(codigo, &lida.conta);
    achada = m_mapContasPessoa.emplace(codigo, lida).first;
  }
  return achada->second;
}

HRESULT CRecPagRelBase::CampoCFRT(WORD campo, TituloEmCurso& emCurso)
{
  const tagREG_RECPAGPS& titulo = emCurso.titulo;
  const void* const r = &m_cfrt;
  const void* const c = m_pComplementoCFRT;
  // A street in the complement: its first byte is not the end of the text.
  const bool doComplemento = static_cast<const BYTE*>(c)[C_LOGRADOURO] != 0;
  const auto texto = [this](const CString& valor, WORD largura, WORD tipo = CAMPO_TEXTO) {
    PoeTexto(valor, largura, false, tipo);
  };
  for (const EnderecoAlternativo& endereco : ENDERECOS)
    if (endereco.campo == campo) {
      texto(doComplemento ? TextoEm(c, endereco.complemento, endereco.largura)
                          : TextoEm(r, endereco.registro, endereco.largura),
            endereco.largura);
      return S_OK;
    }
  for (const TextoDoRegistro& item : TEXTOS)
    if (item.campo == campo) {
      texto(TextoEm(r, item.posicao, item.largura), item.largura);
      return S_OK;
    }

  switch (campo) {
    case 501: texto(ComHifen(TextoEm(r, 2090, 18), TextoEm(r, 2108, 6)), 18); break;
    case 502: {
      BstrSlot nota;
      std::memcpy(&nota, static_cast<const BYTE*>(r) + 2710, sizeof nota);
      PoeTextoLivre(TextoBstr(nota.Resolve()), false);
      break;
    }
    case 504:
    case 505: {
      REG_PORTADOR portador{};
      GetDadosPortador(PalavraEm(r, 2070), &portador);
      const CString sigla = TextoEm(&portador, 7, 21);
      if (campo == 504) {
        texto(sigla, 21);
        break;
      }
      const CString agencia = TextoEm(r, 2090, 18);
      const CString conta = TextoEm(r, 2072, 24);
      CString dados = sigla;
      if (!dados.IsEmpty() && (!agencia.IsEmpty() || !conta.IsEmpty()))
        dados += "/";
      dados += agencia.IsEmpty() ? agencia : ComHifen(agencia, TextoEm(r, 2108, 6));
      // The second "/" stands between the agency and the account only.
      if (!agencia.IsEmpty() && !conta.IsEmpty())
        dados += "/";
      dados += conta.IsEmpty() ? conta : ComHifen(conta, TextoEm(r, 2102, 6));
      texto(dados, 55);
      break;
    }
    case 506: PoeUShort(PalavraEm(doComplemento ? c : r, doComplemento ? 1146 : 1508), false); break;
    case 508: {
      texto(TextoData(PalavraEm(r, 2168)), 10, CAMPO_DATA_TEXTO);
      break;
    }
    case 509: texto(TextoCampo(ContaPessoa(titulo.clienteFornecedor).conta.chave), 16); break;
    case 511: texto(ComHifen(TextoEm(r, 2072, 24), TextoEm(r, 2102, 6)), 24); break;
    case 513: texto(TextoData(PalavraEm(r, 2166)), 10, CAMPO_DATA_TEXTO); break;
    case 515:
    case 532:
    case 534: {
      const WORD codigo = campo == 515 ? PalavraEm(r, 2300)
                          : campo == 532 ? PalavraEm(r, 2058)
                                         : PalavraEm(doComplemento ? c : r, doComplemento ? 1512 : 1960);
      QVCFRT vinculado{};
      CString nome;
      if (codigo != 0 && LeCFRT(codigo, &vinculado) == S_OK) {
        nome = TextoEm(&vinculado, 48, 22);
        if (campo == 532 && nome.IsEmpty())
          nome = TextoEm(&vinculado, 85, 52);
      }
      texto(nome, 22);
      break;
    }
    case 519:
    case 520:
    case 521:
    case 522: {
      const int ordem = campo - 519;
      // The texts are read once per complement code, the captions once.
      const WORD codigo = PalavraEm(r, 2286);
      auto achados = m_mapTextosLivres.find(codigo);
      if (achados == m_mapTextosLivres.end()) {
        REG_CFRT_COMPLEMENTO textos{};
        std::optional<REG_CFRT_COMPLEMENTO> lidos;
        if (m_dadosCFRT.LeComplemento(codigo, &textos) == S_OK)
          lidos = textos;
        else
          RetomaCfrt();
        achados = m_mapTextosLivres.emplace(codigo, lidos).first;
        REG_CFRT_ROTULOS rotulos{};
        if (lidos && !m_bRotulosLidos) {
          if (m_dadosCFRT.ContaComplementos(&rotulos) == S_OK) {
            for (int i = 0; i < 4; ++i)
              m_rotulosComplemento[i] = TextoEm(&rotulos, static_cast<std::size_t>(i) * 22, 22);
            m_bRotulosLidos = 1;
          } else {
            RetomaCfrt();
          }
        }
      }
      const std::optional<REG_CFRT_COMPLEMENTO>& lidos = achados->second;
      PoeTexto(lidos ? TextoEm(&*lidos, static_cast<std::size_t>(ordem) * 62, 62) : CString(), 62, false, CAMPO_TEXTO,
               m_rotulosComplemento[ordem]);
      break;
    }
    case 524: {
      // The name of the last code stays; a code and kind of party seen
      // before are not read again.
      const LONG codigo = titulo.clienteFornecedor;
      const BYTE tipoParte = reinterpret_cast<const BYTE*>(&titulo)[453];
      if (!m_codigoNome || *m_codigoNome != codigo) {
        const auto achado = m_mapNomes.find(ChaveNome(codigo, tipoParte));
        if (achado != m_mapNomes.end()) {
          m_strNomeCache = achado->second;
        } else {
          m_strNomeCache.Empty();
          if (tipoParte == 'R') {
            const ContaDaPessoa& pessoa = ContaPessoa(codigo);
            if (pessoa.resultado == S_OK)
              m_strNomeCache = TextoCampo(pessoa.conta.nome);
          } else {
            REG_VENDEDOR_CFRT vendedor{};
            if (LeVendedor(static_cast<WORD>(codigo), vendedor) == S_OK)
              m_strNomeCache = TextoEm(&vendedor, 82, 52);
          }
          m_mapNomes[ChaveNome(codigo, tipoParte)] = m_strNomeCache;
        }
        m_codigoNome = codigo;
      }
      texto(m_strNomeCache, 52);
      break;
    }
    case 526: PoeUShort(PalavraEm(doComplemento ? c : r, doComplemento ? 1142 : 1504), false); break;
    case 533:
    case 540: {
      const std::size_t ddd = campo == 533 ? (doComplemento ? 1345 : 1924) : (doComplemento ? 1361 : 1932);
      const std::size_t numero = campo == 533 ? (doComplemento ? 1335 : 1868) : (doComplemento ? 1351 : 1880);
      const void* const origem = doComplemento ? c : r;
      texto("(" + TextoEm(origem, ddd, 8) + ")" + TextoEm(origem, numero, 12), 16);
      break;
    }
    case 535: {
      CY valor{};
      std::memcpy(&valor, static_cast<const BYTE*>(r) + 2158, sizeof valor);
      PoeMoeda(valor, false);
      break;
    }
    case 536:
    case 537:
    case 538: {
      const WORD codigo = PalavraEm(r, 2294 + static_cast<std::size_t>(campo - 536) * 2);
      CString nome;
      if (codigo != 0) {
        REG_CATEGORIA categoria{};
        if (const HRESULT hr = LeCategoria(codigo, &categoria); FAILED(hr))
          return hr;
        nome = TextoCampo(categoria.nome);
      }
      texto(nome, 70);
      break;
    }
    case 539: texto(static_cast<const BYTE*>(r)[72] == 'F' ? "Física" : "Jurídica", 9); break;
    case 541: texto(TextoEm(r, 137, 32), 32); break;
    case 542: texto(static_cast<const BYTE*>(r)[71] == 'A' ? "Ativo" : "Inativo", 8); break;
    case 543: texto(TextoEm(r, 308, 32), 32); break;
    default:
      break;
  }
  return S_OK;
}
