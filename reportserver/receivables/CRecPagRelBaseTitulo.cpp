// The movement report's title and register columns: fields 101 to 148 and
// 301 to 321 of the title line (137, 142 and 143 come from the passes).
#include "reportserver/receivables/CRecPagRelBase.h"

#include <cstring>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "data/BlocosServidor.h"
#include "framework/CCodigoBarras.h"
#include "framework/CodigoMensal.h"
#include "framework/ChaveOrigem.h"
#include "framework/Datas.h"
#include "framework/Juros.h"
#include "framework/Origem.h"
#include "framework/UnidadesValor.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/core/UtilitariosRelatorio.h"
#include "servers/recpag/FiltroTitulos.h"
#include "servers/interfaces/BlocosLista.h"
#include "servers/interfaces/RegistrosIntegracao.h"
#include "win32/CodePage.h"

namespace {

// Each currency name takes a slot of 20 bytes in the master record, so the name with index 3
// starts at byte 60.
constexpr int TAMANHO_NOME_INDICE = 20;
// This is both the size of the buffer handed to LeGrade and the limit passed with it; the two must
// stay equal.
constexpr LONG LINHAS_GRADE = 50;

// An amount cut (not rounded) to two decimals.
CY CortaDuasCasas(CY valor)
{
  // CY counts ten-thousandths, so 12.3456 is 123456; dividing by 100 and multiplying back gives
  // 123400, that is 12.34. Integer division cuts toward zero, so -12.3456 becomes -12.34.
  constexpr LONGLONG CENTESIMO = 100;  // CY units of a cent
  return CRecPagRelBase::Moeda(valor.int64 / CENTESIMO * CENTESIMO);
}

// A rate or amount stored as an integer: hundredths of money for the kinds
// 'S' and 's', ten-thousandths of a percent otherwise.
CY ValorDoTipo(char tipo, LONG inteiro)
{
  CY valor{};
  InteiroParaCurrency(tipo == 's' ? 'S' : tipo, inteiro, &valor);
  return ArredondaDuasCasas(valor);
}

// Fine or conditional discount as money: a fixed amount for 'S', a share
// of the title value for 'N', nothing for any other kind.
CY ValorPorTipo(char tipo, LONG inteiro, CY valorTitulo)
{
  // For 'S' the integer 1250 becomes 125000 CY units, that is 12.50. For 'N' the integer already
  // counts ten-thousandths, so 20000 is a rate of 2.0000 percent applied to the title value.
  constexpr LONGLONG CY_POR_CENTAVO = 100;
  constexpr LONGLONG CY_POR_DECIMO_MILESIMO = 1;
  CY valor{};
  if (tipo == 'S')
    valor.int64 = static_cast<LONGLONG>(inteiro) * CY_POR_CENTAVO;
  else if (tipo == 'N')
    valor = CalculaValorPercentual(valorTitulo, CRecPagRelBase::Moeda(static_cast<LONGLONG>(inteiro) * CY_POR_DECIMO_MILESIMO), 4);
  return ArredondaDuasCasas(valor);
}

constexpr BYTE OCORRENCIA_VARIACAO_CAMBIAL = 8;
constexpr std::size_t TITULO_VENDEDOR = 568;
constexpr LONGLONG CY_POR_CENTESIMO = 100;

// Copying the bytes avoids any demand on the alignment of the offset. The caller must make sure
// that the eight bytes from posicao lie inside the record.
CY ValorEm(const void* registro, std::size_t posicao)
{
  CY valor{};
  std::memcpy(&valor, static_cast<const BYTE*>(registro) + posicao, sizeof valor);
  return valor;
}

// An amount of zero or more as it is; a negative one is a percentage of
// the title value.
CY ValorOuPercentual(CY valor, CY valorTitulo)
{
  // Zero counts as an amount. A stored -2.5000 is turned into the rate 2.5000 percent before it is
  // applied to the title value.
  if (valor.int64 >= 0)
    return valor;
  return CalculaValorPercentual(valorTitulo, CRecPagRelBase::Moeda(-valor.int64), -1);
}

// The title's packed bar code as its formatted digitable line: read as a
// collection bill, and again as a utility bill when its check digits fail.
// Empty for a title without one.
CString LinhaDigitavel(const tagREG_RECPAGPS& titulo)
{
  // The whole packed array is handed to SetCodigo without a length, so a change in the size of the
  // field must stop the build here.
  static_assert(sizeof titulo.codigoBarras == TAMANHO_CODIGO_COMPACTADO);
  CCodigoBarras codigo(TIPO_BOLETO);
  codigo.SetCodigo(titulo.codigoBarras);
  if (!codigo.Valida()) {
    // The code is set again after the type changes, so that it is read under the new type. The
    // second reading is not validated: it is formatted whatever its check digits say.
    codigo.SetTipo(TIPO_ARRECADACAO);
    codigo.SetCodigo(titulo.codigoBarras);
  }
  return codigo.Formata(false);
}

}  // namespace

// The salesman of a title (fields 320 and 321), read once per code; a code
// that is no salesman reads as a zeroed record.
REG_VENDEDOR_CFRT CRecPagRelBase::VendedorDoTitulo(LONG codigo)
{
  if (const auto achado = m_mapVendedores.find(codigo); achado != m_mapVendedores.end())
    return achado->second;
  // A failed read is stored too, as zeros, so fields 320 and 321 do not ask again for a code that
  // is no salesman. The record is zeroed once more after a failure, in case the read filled part
  // of it.
  REG_VENDEDOR_CFRT vendedor{};
  if (LeVendedor(static_cast<WORD>(codigo), vendedor) != S_OK)
    vendedor = REG_VENDEDOR_CFRT{};
  m_mapVendedores.emplace(codigo, vendedor);
  return vendedor;
}

// The dates at `posicao` of the title's date list: the first one, or
// "Diversas" when another differs; empty when the first is 0. The list is
// read once per title (fields 135 and 136 share it).
HRESULT CRecPagRelBase::DatasDoTitulo(TituloEmCurso& emCurso, std::size_t posicao, CString& texto)
{
  texto.Empty();
  // The list is stored only after a successful read, so an empty list counts as read while a
  // failure leaves it to be asked for again.
  if (!emCurso.datas) {
    const tagREG_RECPAGPS& titulo = emCurso.titulo;
    BLOCO_LISTA<tagREG_ASSINATURAPS>* bloco = nullptr;
    const HRESULT hr = m_pRecPag->BuscaAssinaturas(DataParaMesAno(titulo.emissao), titulo.numero, 0, &bloco);
    if (FAILED(hr))
      return hr;
    emCurso.datas = SoltaItens(bloco);
  }
  const std::vector<tagREG_ASSINATURAPS>& datas = *emCurso.datas;
  for (std::size_t i = 0; i < datas.size(); ++i) {
    WORD data = 0;
    std::memcpy(&data, datas[i].bytes + posicao, sizeof data);
    char textoData[16] = {};
    DataParaString(data, textoData, FALSE);
    // Only the first date decides between an empty text and a date. From the second on, the
    // formatted texts are compared, and the first difference settles the result, so the remaining
    // dates need no look. An empty list leaves the text empty.
    if (i == 0) {
      if (data == 0)
        break;
      texto = textoData;
    } else if (texto != textoData) {
      texto = "Diversas";
      break;
    }
  }
  return S_OK;
}

// The title's value list, read once; a title not marked as having one
// (byte 459 'S') has none and is not asked for it.
HRESULT CRecPagRelBase::LeValores(TituloEmCurso& emCurso)
{
  if (emCurso.valores)
    return S_OK;
  const tagREG_RECPAGPS& titulo = emCurso.titulo;
  // An empty list is stored here, so that "read and without values" differs from "not read yet"
  // and the test at the top answers the next call.
  if (titulo.temValores != 'S') {
    emCurso.valores.emplace();
    return S_OK;
  }
  REG_BLOCO_VALORES* bloco = nullptr;
  const HRESULT hr = m_pRecPag->BuscaValores(DataParaMesAno(titulo.emissao), titulo.numero, &bloco);
  // The owners are set up before the result is tested, so the block and its lines are freed on
  // failure as well. The lines are taken out of the block because they are a separate allocation,
  // and the descriptions are released by hand for the same reason.
  const MemoriaTarefaPtr<REG_BLOCO_VALORES> dono(bloco);
  std::vector<tagREG_VALORES_RECPAGPS> linhas;
  if (bloco != nullptr) {
    const MemoriaTarefaPtr<tagREG_VALORES_RECPAGPS> itens(bloco->linhas.Solta());
    if (itens)
      linhas.assign(itens.get(), itens.get() + bloco->quantidade);
    emCurso.descricoesValores = TextoBstr(bloco->descricoes.Resolve());
    bloco->descricoes.Libera();
  }
  if (FAILED(hr))
    return hr;
  // Only a successful read reaches this point. After a failure the optional stays unset and the
  // next field that needs the values reads them again.
  emCurso.valores = std::move(linhas);
  return S_OK;
}

// The title's collection data, read once; a title without a collection
// key has none (a zeroed record).
HRESULT CRecPagRelBase::LeDadosCobranca(TituloEmCurso& emCurso, REG_DADOS_COBRANCA& dados)
{
  // A title without a key stores its zeroed record without a call to the server. After a failure
  // nothing is stored and dados keeps what the caller put in it.
  if (!emCurso.cobranca) {
    REG_DADOS_COBRANCA lidos{};
    if (emCurso.titulo.chaveCobranca > 0) {
      const HRESULT hr = m_pRecPag->BuscaDadosCobranca(emCurso.titulo.chaveCobranca, &lidos);
      if (FAILED(hr))
        return hr;
    }
    emCurso.cobranca = lidos;
  }
  dados = *emCurso.cobranca;
  return S_OK;
}

// The abbreviation (301) or name (305) of the title's collection
// portfolio; empty when a read fails.
CString CRecPagRelBase::TextoCarteira(WORD campo, TituloEmCurso& emCurso)
{
  // Two steps lead to the text: the collection data give the portfolio code, and the code gives
  // its record. A code of 0 stops before the second step.
  REG_DADOS_COBRANCA dados{};
  REG_CARTEIRA_COBRANCA carteira{};
  if (FAILED(LeDadosCobranca(emCurso, dados)) || dados.carteira == 0 ||
      GetDadosCarteiraCobranca(dados.carteira, &carteira) != S_OK)
    return CString();
  return campo == 301 ? TextoCampo(carteira.sigla) : TextoCampo(carteira.nome);
}

// The name of an accounting grid (fields 122 and 635), read once per grid
// for the report; a failed read ends the report.
HRESULT CRecPagRelBase::NomeGrade(WORD grade, CString& nome)
{
  if (const auto achada = m_mapGrades.find(grade); achada != m_mapGrades.end()) {
    nome = achada->second;
    return S_OK;
  }
  // The integration pointer is obtained only when a grid is not in the map yet, and must be there
  // before LeGrade is called through it.
  if (const HRESULT hr = PonteiroIntegracao(); FAILED(hr))
    return hr;
  _REG_HEADER_GRADE_ps cabecalho{};
  WORD linhas = 0;
  // LeGrade delivers the grid's lines together with its header, so it needs this buffer although
  // only the name is kept.
  std::vector<_REG_GRADE_CONTABILIZACAO_ps> area(LINHAS_GRADE);
  if (const HRESULT hr = m_pIntegracao->LeGrade(grade, &cabecalho, LINHAS_GRADE, &linhas, area.data()); FAILED(hr))
    return hr;
  nome = TextoCampo(cabecalho.nome);
  m_mapGrades.emplace(grade, nome);
  return S_OK;
}

// The number of installments: the count written after "/" in the title
// number, else the titles whose number shares the text up to its "-",
// counted once per prefix; "1" for a number without "-".
CString CRecPagRelBase::Parcelas(const tagREG_RECPAGPS& titulo)
{
  // For "123-1/5" the result is the "5" after the slash. For "123-1" the titles matching "123-*"
  // are counted. The slash is looked for only after a hyphen was found, so "123/5" gives "1".
  CString numero = TextoCampo(titulo.numeroTitulo);
  numero.TrimLeft();
  numero.TrimRight();
  const int hifen = numero.Find('-');
  if (hifen < 0)
    return "1";
  const int barra = numero.Find('/');
  if (barra >= 0)
    return numero.Mid(barra + 1);
  const CString chave = numero.Left(hifen + 1) + "*";
  const auto achada = m_mapParcelas.find(chave.Texto());
  if (achada != m_mapParcelas.end())
    return achada->second;
  REG_SELECAO_TITULOS selecao{};
  // The copy stops one byte short of the filter field. The structure was zeroed, so the last byte
  // remains as the terminator even when the prefix is cut.
  std::memcpy(reinterpret_cast<BYTE*>(&selecao) + FILTRO_NUMERO_TITULO, static_cast<const char*>(chave),
              std::min<std::size_t>(static_cast<std::size_t>(chave.GetLength()), TAMANHO_NUMERO_FILTRO - 1));
  selecao.tipoTitulo.Guarda(SysAllocString(m_pPedido->cTipoRelatorio == 1 ? u"R" : u"P"));
  m_leitorParcelas.SetTitulos(selecao);
  // The type string is allocated for this one search and released as soon as the titles have been
  // set.
  selecao.tipoTitulo.Libera();
  // A search that finds nothing counts as one installment, the title itself. The reader is a
  // member shared by all prefixes, so it is emptied after each count.
  const LONG quantidade = m_leitorParcelas.GetQuantidadeTitulos();
  CString contagem;
  contagem.Format("%d", static_cast<int>(quantidade > 0 ? quantidade : 1));
  m_leitorParcelas.RemoveTitulos();
  m_mapParcelas[chave.Texto()] = contagem;
  return contagem;
}

// Fields 125 and 126 share this reading, which leaves the name and date in emCurso. The flag is
// set before anything else, so the server is asked at most once per title, and a title without
// authorisation is not looked at again.
HRESULT CRecPagRelBase::LeAutorizacao(TituloEmCurso& emCurso)
{
  if (emCurso.autorizacaoLida)
    return S_OK;
  emCurso.autorizacaoLida = true;
  const tagREG_RECPAGPS& titulo = emCurso.titulo;
  if (titulo.temOcorrencias == 'N')  // byte 445 'N': no authorisation
    return S_OK;
  BLOCO_LISTA<tagREG_OCORRENCIA_PS>* resposta = nullptr;
  const HRESULT hr = m_pRecPag->BuscaProrrogacoes(DataParaMesAno(titulo.emissao), titulo.numero, nullptr, 0, &resposta);
  if (FAILED(hr))
    return hr;
  if (resposta == nullptr)
    return S_OK;
  const tagREG_OCORRENCIA_PS* const itens = resposta->itens.Resolve();
  bool primeira = true;
  for (WORD i = 0; itens != nullptr && i < resposta->quantidade; ++i) {
    // Only entries marked 1 count. With several of them the date comes from the first and the name
    // from the last, because the name is overwritten at each one.
    if (itens[i].marca != 1)
      continue;
    if (primeira)
      emCurso.dataAutorizada = itens[i].data;
    primeira = false;
    emCurso.autorizador = TextoBstr(itens[i].descricao.Resolve());
  }
  // The descriptions are released for every entry, including those skipped above. They are reached
  // through the array and the array through the block, so the order must be strings, array, block.
  for (WORD i = 0; itens != nullptr && i < resposta->quantidade; ++i)
    const_cast<tagREG_OCORRENCIA_PS&>(itens[i]).descricao.Libera();
  CoTaskMemFree(resposta->itens.Solta());
  CoTaskMemFree(resposta);
  return S_OK;
}

// Each case writes the column of one field from the title record or from data read on demand into
// emCurso and the report's maps. Some failed reads end the report by returning their result,
// others leave the column empty; the case decides which. A field without a case writes nothing and
// still returns S_OK.
HRESULT CRecPagRelBase::CampoTitulo(WORD campo, TituloEmCurso& emCurso)
{
  const tagREG_RECPAGPS& titulo = emCurso.titulo;
  const auto texto = [this](const CString& valor, WORD largura, WORD tipo = CAMPO_TEXTO) {
    PoeTexto(valor, largura, false, tipo);
  };
  HRESULT falha = S_OK;
  switch (campo) {
    case 101: {
      // The letter is a single byte of the record, so a terminator is added to make it a string.
      const char letra[2] = {static_cast<char>(reinterpret_cast<const BYTE*>(&titulo)[444]), '\0'};
      texto(letra, 2);
      break;
    }
    case 102: {
      WORD codigo = 0;
      if (const HRESULT hr = CodigoFilial(titulo.filial, codigo); FAILED(hr))
        return hr;
      PoeUShort(codigo, false);
      break;
    }
    case 103: texto(Identificador(titulo.emissao, titulo.numero), 12); break;
    case 104:
    case 118: {
      tagREG_CADDOCPS documento{};
      GetDadosDocumento(titulo.tipoDocumento, &documento);
      if (campo == 104)
        texto(TextoCampo(documento.textoCurto), 8);
      else
        texto(TextoCampo(documento.nome), 52);
      break;
    }
    case 105: PoeData(titulo.emissao, false); break;
    case 106: PoeData(titulo.dataEntSai, false); break;
    case 107: texto(m_strDataAtual, 12); break;
    case 108: texto(TextoData(titulo.referencia322), 10, CAMPO_DATA_TEXTO); break;
    case 109: {
      CString complemento;
      // A title without a number has no complement to ask for. A failed read only leaves the
      // complement empty, while a failure in TextoHistorico is returned. The string is freed in
      // both outcomes.
      if (titulo.numero > 0) {
        BSTR lido = nullptr;
        if (SUCCEEDED(m_pRecPag->BuscaComplemento(DataParaMesAno(titulo.emissao), titulo.numero, &lido)))
          complemento = TextoBstr(lido);
        SysFreeString(lido);
        complemento.Remove('\r');
        complemento.Replace('|', ' ');
      }
      CString historico;
      if (const HRESULT hr = TextoHistorico(titulo.historico, complemento, historico); FAILED(hr))
        return hr;
      texto(historico, 512);
      break;
    }
    case 110: texto(TextoMesAno(titulo.emissao), 20); break;
    case 111: texto(TextoMesAno(titulo.dataEntSai), 20); break;
    case 112: texto(TextoMesAno(titulo.vencimento), 20, CAMPO_DATA_TEXTO); break;
    case 113: {
      const CString nome = NomeFilial(titulo.filial, falha);
      if (FAILED(falha))
        return falha;
      texto(nome, 40);
      break;
    }
    case 114: {
      // The indexes 0 to 14 select a name, and anything higher falls back to the first. The length
      // is limited to 19 characters, so a name that fills its slot does not run into the next one.
      const std::size_t indice = titulo.indiceMoeda < 15 ? titulo.indiceMoeda : 0;
      const char* const nome = reinterpret_cast<const char*>(m_regMestre.bytes) + indice * TAMANHO_NOME_INDICE;
      texto(CString(nome, static_cast<int>(strnlen(nome, TAMANHO_NOME_INDICE - 1))), 20);
      break;
    }
    case 115: texto(TextoCampo(titulo.nossoNumero), 20); break;
    case 116: texto(TextoCampo(titulo.numeroTitulo), 22); break;
    case 117: PoeData(titulo.dataPagar, false); break;
    case 119: texto(titulo.previsao == 'S' ? "S" : "N", 2); break;
    case 120: PoeMoeda(CortaDuasCasas(titulo.valorTitulo), false); break;
    case 121:
    case 132: {
      CString nome;
      // Field 132 shows the name of the due-date kind for any state. Field 121 shows it only for
      // states above 1; for 0 and 1 it shows the due date itself, or nothing when that date is 0.
      // The records are kept per state for the whole report.
      if (campo == 132 || titulo.estadoCalculo > 1) {
        tagREG_VENCIMENTOPS vencimento{};
        if (const auto achado = m_mapVencimentos.find(titulo.estadoCalculo); achado != m_mapVencimentos.end()) {
          vencimento = achado->second;
        } else {
          if (const HRESULT hr = PonteiroVencimento(); FAILED(hr))
            return hr;
          if (const HRESULT hr = m_pVencimento->Le(titulo.estadoCalculo, &vencimento); FAILED(hr))
            return hr;
          m_mapVencimentos[titulo.estadoCalculo] = vencimento;
        }
        nome = TextoCampo(vencimento.nome);
      }
      if (campo == 121 && titulo.estadoCalculo <= 1 && titulo.vencimento != 0)
        nome = TextoData(titulo.vencimento);
      texto(nome, 33, campo == 121 ? CAMPO_DATA_TEXTO : CAMPO_TEXTO);
      break;
    }
    case 122: {
      CString nome;
      if (const HRESULT hr = NomeGrade(titulo.gradeContabil, nome); FAILED(hr))
        return hr;
      texto(nome, 10);
      break;
    }
    case 123: {
      REG_HISTORICO historico{};
      // Unlike the full history text in field 109, a failed read here gives an empty column and
      // the report goes on.
      if (FAILED(DadosHistorico(titulo.historico, historico)))
        historico = REG_HISTORICO{};
      texto(TextoCampo(historico.textoCurto), 6);
      break;
    }
    case 124: {
      CString origem = "Módulo Financeiro";
      if (titulo.referencia266 != 0) {
        const DWORD codigo = static_cast<DWORD>(titulo.referencia266);
        REG_ORIGEM chave{};
        // ProcessaSubordinada builds its description with the same two calls and then finds the
        // invoice by fixed positions in that text, so the wording affects more than this column.
        MontaOrigem(&chave, GetNumeroCodigoMensal(codigo), titulo.marcaNaoCopiada, GetMesAnoCodigoMensal(codigo));
        origem = GetDescricaoOrigem(chave.palavra, chave.mesano);
      }
      texto(origem, 100);
      break;
    }
    case 125:
    case 126: {
      if (const HRESULT hr = LeAutorizacao(emCurso); FAILED(hr))
        return hr;
      if (campo == 125) {
        texto(emCurso.autorizador, 100);
      } else {
        char data[16] = {};
        // Without an authorised date the title's own due date is shown.
        DataParaString(emCurso.dataAutorizada != 0 ? emCurso.dataAutorizada : static_cast<WORD>(titulo.vencimento), data,
                       FALSE);
        texto(data, 16, CAMPO_DATA_TEXTO);
      }
      break;
    }
    case 127: PoeLong(titulo.documentoContabil, false); break;
    case 130: texto(LinhaDigitavel(titulo), 60); break;
    case 131: PoeUShort(static_cast<WORD>(titulo.vencimento - titulo.emissao), false); break;
    case 133: PoeMoeda(titulo.valorCobranca, false); break;
    case 134:
      // Only 'P' and 'V' have texts of their own; any other state, a blank one included, reads as
      // authorised.
      texto(titulo.estadoAutorizacao == 'P'   ? "Pendente"
            : titulo.estadoAutorizacao == 'V' ? "Vetado"
                                              : "Autorizado",
            11);
      break;
    case 135:
    case 136: {
      CString texto135;
      // The number is the byte offset of the date inside each entry: 2 for field 135 and 6 for
      // field 136. Both fields work on the same list.
      if (const HRESULT hr = DatasDoTitulo(emCurso, campo == 135 ? 2 : 6, texto135); FAILED(hr))
        return hr;
      texto(texto135, 16, CAMPO_DATA_TEXTO);
      break;
    }
    case 138: {
      // Only a title marked 'S' has commissions to read.
      CString nomes;
      if (titulo.temComissoes != 'S') {
        AdicionaString(nomes, 52, false, "");
        break;
      }
      // The reader is a member, so it is emptied before the title is set and again after the loop,
      // and commission index 0 refers to this title alone.
      m_recPagTes.RemoveTitulos();
      m_recPagTes.SetTitulo(titulo, -1);
      const WORD quantidade = m_recPagTes.GetQuantidadeComissoes(0);
      for (WORD i = 0; i < quantidade; ++i) {
        // Names are compared, not codes, so two codes with the same name still show that name. The
        // first different name settles the column as "Diversos".
        const CString nome = GetNomeCFRT(m_recPagTes.GetComissao(0, i).clienteFornecedor);
        if (i == 0) {
          nomes = nome;
        } else if (nome != nomes) {
          nomes = "Diversos";
          break;
        }
      }
      m_recPagTes.RemoveTitulos();
      AdicionaString(nomes, 52, false, "");
      break;
    }
    case 139: AdicionaValor(titulo.valorMoeda, false); break;
    case 140:
    case 141: {
      CY estrangeiro{};
      // The variation starts with the amount at byte 92 of the title and adds byte 28 of each
      // exchange occurrence: 10.00 with occurrences of 2.50 and -1.00 gives 11.50. The foreign
      // amount is taken from the first such occurrence only.
      CY variacao = ValorEm(&titulo, 92);
      bool primeira = true;
      for (const OcorrenciaLida& lida : Ocorrencias(emCurso)) {
        const tagREG_OCORRENCIA_1_PS& ocorrencia = lida.registro;
        if (ocorrencia.bytes[18] != OCORRENCIA_VARIACAO_CAMBIAL)
          continue;
        if (primeira)
          estrangeiro = ValorEm(ocorrencia.bytes, 36);
        primeira = false;
        variacao.int64 += ValorEm(ocorrencia.bytes, 28).int64;
      }
      // Without a foreign amount the title value takes its place. When values are converted, the
      // one kept for this position in the report is preferred, because the title's own may already
      // be converted.
      if (estrangeiro.int64 == 0) {
        const auto original = m_mapValoresOriginais.find(emCurso.posicao);
        estrangeiro = m_bConverteIndice && original != m_mapValoresOriginais.end() ? original->second
                                                                                  : Moeda(titulo.valorTitulo.int64);
      }
      AdicionaValor(campo == 140 ? estrangeiro : variacao, false);
      break;
    }
    case 145: AdicionaString(Parcelas(titulo), 10, false, ""); break;
    case 144:
    case 544: texto(CString(), 1); break;
    case 146: {
      // The name of a due date is worked out once for the report.
      auto achado = m_mapDiasSemana.find(titulo.vencimento);
      if (achado == m_mapDiasSemana.end())
        achado = m_mapDiasSemana.emplace(titulo.vencimento, GetNomeDiaSemana(titulo.vencimento, FALSE, FALSE)).first;
      texto(achado->second, 15);
      break;
    }
    case 148: {
      // The map is keyed by the monthly code, which joins the month/year of issue with the title
      // number; the number alone would not tell two months apart. A title missing from the map
      // gets an empty text.
      const DWORD chave = MontaCodigoMensal(DataParaMesAno(titulo.emissao), static_cast<DWORD>(titulo.numero));
      const auto achado = m_pNumeros->find(chave);
      texto(achado != m_pNumeros->end() ? achado->second : CString(), 50);
      break;
    }
    case 302:
    case 306: {
      // A title without a bearer keeps the zeroed record and shows empty texts. The name for 306
      // is whatever stands from byte 28 to the end of the record, so its limit follows the
      // record's size.
      REG_PORTADOR portador{};
      if (titulo.portador != 0)
        GetDadosPortador(titulo.portador, &portador);
      if (campo == 302)
        texto(TextoCampo(portador.sigla), 8);
      else
        texto(TextoEm(&portador, 28, sizeof portador - 28), 40);
      break;
    }
    case 303:
    case 312: {
      const std::optional<_REG_DOCUMENTOPS> lida = FormaCobranca(static_cast<BYTE>(titulo.cobranca));
      const _REG_DOCUMENTOPS cobranca = lida.value_or(_REG_DOCUMENTOPS{});
      const bool lido = lida.has_value();
      if (campo == 303)
        texto(lido ? TextoCampo(cobranca.textoCurto) : CString(), 8);
      else
        texto(lido ? TextoCampo(cobranca.nome) : CString(), 20);
      break;
    }
    case 304: texto(TextoData(titulo.inicioVigMulta), 10, CAMPO_DATA_TEXTO); break;
    case 307: PoeMoeda(ValorDoTipo(titulo.tipoDesconto, titulo.percDescCondicional), false); break;
    case 308: PoeMoeda(CortaDuasCasas(Moeda(titulo.percJuros)), false); break;
    case 309: PoeMoeda(ValorDoTipo(titulo.tipoMulta, titulo.percMulta), false); break;
    case 310: {
      // The array has no terminator, so the length 1 is passed along and the letter must not be
      // treated as a string.
      const char letra[1] = {titulo.periodoJuros};
      Poe(letra, 1, CAMPO_TEXTO, false, 1, "");
      break;
    }
    case 311: texto(TextoData(titulo.validadeDesconto), 10, CAMPO_DATA_TEXTO); break;
    case 313: PoeMoeda(CortaDuasCasas(titulo.valorJuros), false); break;
    case 314: PoeMoeda(ValorPorTipo(titulo.tipoDesconto, titulo.percDescCondicional, titulo.valorTitulo), false); break;
    case 315: PoeMoeda(ValorPorTipo(titulo.tipoMulta, titulo.percMulta, titulo.valorTitulo), false); break;
    case 316:
    case 317: {
      CString conta;
      if (const HRESULT hr = ContaDoTitulo(campo, titulo.contaBancaria, conta); FAILED(hr))
        return hr;
      texto(conta, campo == 316 ? 32 : 50);
      break;
    }
    case 128:
    case 129: {
      // A failed read leaves them empty.
      const bool lidos = SUCCEEDED(LeValores(emCurso)) && !emCurso.valores->empty();
      const tagREG_VALORES_RECPAGPS primeira = lidos ? emCurso.valores->front() : tagREG_VALORES_RECPAGPS{};
      // Only the first entry of the value list is looked at, and only when its kind is 1. If
      // another kind comes first, 128 is empty and 129 is zero, even when a later entry has kind
      // 1.
      const bool fatura = lidos && primeira.tipo == 1;
      if (campo == 128)
        texto(fatura ? TextoCampo(primeira.numero) : CString(), 14);
      else
        PoeMoeda(fatura ? primeira.valor : CY{}, false);
      break;
    }
    case 147: {
      REG_DADOS_COBRANCA dados{};
      // A failed read ends the report here, whereas 301 and 305, which use the same collection
      // data, only stay empty.
      if (const HRESULT hr = LeDadosCobranca(emCurso, dados); FAILED(hr))
        return hr;
      AdicionaData(dados.data, false);
      break;
    }
    case 301: texto(TextoCarteira(campo, emCurso), 10); break;
    case 305: texto(TextoCarteira(campo, emCurso), 30); break;
    case 318:
    case 319:
      // The amounts are read at bytes 236 and 244, one right after the other, and either may hold
      // a percentage instead, stored as a negative number.
      PoeMoeda(ValorOuPercentual(ValorEm(&titulo, campo == 318 ? 236 : 244), titulo.valorTitulo), false);
      break;
    case 320:
    case 321: {
      LONG codigo = 0;
      std::memcpy(&codigo, reinterpret_cast<const BYTE*>(&titulo) + TITULO_VENDEDOR, sizeof codigo);
      // A code of 0 or less means no salesman, so nothing is looked up and the record is zeroed.
      // The value is kept in hundredths: 1500 times 100 makes 150000 CY units, shown as 15.00.
      const REG_VENDEDOR_CFRT vendedor = codigo > 0 ? VendedorDoTitulo(codigo) : REG_VENDEDOR_CFRT{};
      if (campo == 320)
        texto(TextoCampo(vendedor.texto82), 50);
      else
        PoeMoeda(Moeda(static_cast<LONGLONG>(vendedor.valor14) * CY_POR_CENTESIMO), false);
      break;
    }
    default:
      break;  // 137, 142, 143, 149-300: nothing here
  }
  return S_OK;
}
